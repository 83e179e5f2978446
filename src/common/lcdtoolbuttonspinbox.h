#pragma once

#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLCDNumber;
class QToolButton;

namespace NCommon {

// An integer entry with a seven-segment display and a down and an up button that repeat while held, or (display
// form) a titled display without buttons. Flags as for CToolbuttonSpinbox, plus bit 8: no negative values.
// A touch on the widget outside its buttons reports clicked().
class CLcdToolbuttonSpinbox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_iREPEAT_MS = 200;
    static constexpr int m_iNO_NEGATIVE = 0x100;

    CLcdToolbuttonSpinbox(int a_iFlags, int a_iValue, QWidget* a_poParent, int a_iDigits,
                          const QString& a_oTitle = QString());
    CLcdToolbuttonSpinbox(QWidget* a_poParent, int a_iDigits, const QString& a_oTitle = QString());
    ~CLcdToolbuttonSpinbox() override;

    void setValue(int a_iValue);
    void display(const QString& a_oText);
    void display(double a_dValue);
    double value() const;
    int intValue() const;
    void setTitle(const QString& a_oTitle);
    void setStretch(int a_iIndex, int a_iStretch);
    void setFont(const QFont& a_roFont);

    QLCDNumber* lcd() const { return m_poLcd; }
    QToolButton* upButton() const { return m_poUpButton; }
    QToolButton* downButton() const { return m_poDownButton; }
    QLabel* titleLabel() const { return m_poTitleLabel; }
    bool noNegativeValues() const { return m_bNoNegative; }

signals:
    void evValueChanged();
    void clicked();

public slots:
    void onButtonUpClicked();
    void onButtonDownClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* a_poEvent) override;

private:
    void buildTitleLayout(int a_iTitlePosition);

    QLCDNumber* m_poLcd;
    QLabel* m_poTitleLabel = nullptr;
    QHBoxLayout* m_poButtonLayout = nullptr;
    QHBoxLayout* m_poTitleLayout = nullptr;
    QString m_oTitle;
    QToolButton* m_poUpButton = nullptr;
    QToolButton* m_poDownButton = nullptr;
    bool m_bNoNegative = false;
    QBoxLayout* m_poOuterLayout = nullptr;
};

} // namespace NCommon
