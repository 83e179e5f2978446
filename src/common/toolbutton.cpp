/*
 * Sets up a fixed-size tool button and fits its picture into the upper part of that size.
 */
#include "toolbutton.h"

#include "icons.h"

#include <QPixmap>

namespace NCommon {

namespace {
constexpr int g_iLONG_TEXT = 12;
}

CToolButton::CToolButton(QWidget* a_poParent, const QString& a_oIconFile, const QString& a_oText, int a_iWidth,
                         int a_iHeight, bool a_bTextUnderIcon)
    : QToolButton(a_poParent)
{
    // Must precede setIconFile(), which derives the picture box from the current width and height.
    setFixedSize(a_iWidth, a_iHeight);
    setIconFile(a_oIconFile);
    setToolButtonStyle(a_bTextUnderIcon ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Captions of 13 characters or more get the smaller font.
    if (a_oText.length() > g_iLONG_TEXT)
        setStyleSheet(QStringLiteral("font: 10pt;"));
    setText(a_oText);
}

void CToolButton::setIconFile(const QString& a_oPath)
{
    if (a_oPath.isEmpty())
        return;
    setIconPicture(loadPicture(a_oPath, pictureBox(width(), height()), Qt::KeepAspectRatio));
}

void CToolButton::setIconPicture(const QPixmap& a_oPicture)
{
    setIcon(QIcon(a_oPicture));
    setIconSize(size());
}

QSize CToolButton::pictureBox(int a_iWidth, int a_iHeight)
{
    // The fraction is cut off: a height of 90 gives 50.4, hence 50.
    return QSize(a_iWidth, static_cast<int>(a_iHeight * 0.56));
}

} // namespace NCommon
