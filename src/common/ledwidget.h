#pragma once

#include <QPixmap>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace NCommon {

// A 32 x 32 lamp in one of seven colours; a new lamp is on.
class CLedWidget : public QWidget
{
    Q_OBJECT

public:
    enum EColor
    {
        eGREEN = 0,
        eRED = 1,
        eYELLOW = 2,
        eGREY = 3,
        eBLUE = 4,
        eWHITE = 5,
        eORANGE = 6
    };

    static constexpr int m_i32WIDTH = 32;

    CLedWidget(QWidget* a_poParent, int a_iColor);
    ~CLedWidget() override;

    void switchOn();
    void switchOff();
    void setState(bool a_bOn);
    // Reloads the lit picture in the new colour and switches the lamp on.
    void setColor(int a_iColor);

    int getColor() const { return m_iColor; }
    // The picture the lamp shows at the moment (for pages and tests that compare states).
    QPixmap currentPixmap() const;
    bool isOn() const { return m_bOn; }

    // ":/png/led_green" for 0 and any number not listed.
    static QString pictureFile(int a_iColor);

private:
    QLabel* m_poLabel;
    QPixmap m_oOnPixmap;
    QPixmap m_oOffPixmap;
    QGridLayout* m_poLayout;
    int m_iColor;
    bool m_bOn = false;
};

} // namespace NCommon
