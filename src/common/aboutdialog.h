#pragma once

#include <QDialog>

namespace NCommon {

// The about box: picture and name of the hardware variant, the maker's notice and the two contact addresses.
// Titled "Screen Shot done!" when the logo touch that opened it took a screenshot.
class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int m_iWIDTH = 680;
    static constexpr int m_iHEIGHT = 450;

    CAboutDialog(QWidget* a_poParent, int a_iScreenshotTaken);
};

} // namespace NCommon
