#pragma once

#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace NCommon {

// An integer entry for the touch screen: a line edit with a down and an up button that repeat while held.
// Flags: bits 0-3 orientation (non-zero: value part left of the buttons), bits 4-7 title position
// (0x20 value then title, 0x40 title then value, else no title).
class CToolbuttonSpinbox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_iREPEAT_MS = 200;

    CToolbuttonSpinbox(int a_iFlags, int a_iValue, QWidget* a_poParent = nullptr, const QString& a_oTitle = QString());
    ~CToolbuttonSpinbox() override;

    void setValue(int a_iValue);
    // The text as a decimal integer, 0 when it is not a number.
    int value() const;
    void setStretch(int a_iIndex, int a_iStretch);
    void setFont(const QFont& a_roFont);

    QLineEdit* lineEdit() const { return m_poLineEdit; }
    QToolButton* upButton() const { return m_poUpButton; }
    QToolButton* downButton() const { return m_poDownButton; }
    QLabel* titleLabel() const { return m_poTitleLabel; }

    // The entry accepts an optional minus and a number without leading zeros (single digits too).
    static const QString m_oVALIDATOR_EXPRESSION;

signals:
    void evValueChanged();

public slots:
    void onButtonUp();
    void onButtonDown();

private:
    QLineEdit* m_poLineEdit;
    QLabel* m_poTitleLabel = nullptr;
    QHBoxLayout* m_poButtonLayout;
    QHBoxLayout* m_poTitleLayout = nullptr;
    QString m_oTitle;
    QToolButton* m_poUpButton;
    QToolButton* m_poDownButton;
    QBoxLayout* m_poOuterLayout = nullptr;
};

} // namespace NCommon
