#pragma once

#include <QSize>
#include <QString>
#include <QToolButton>

class QPixmap;

namespace NCommon {

// A touch button of fixed size whose picture comes from a resource file, optionally with its text below.
class CToolButton : public QToolButton
{
    Q_OBJECT

public:
    CToolButton(QWidget* a_poParent, const QString& a_oIconFile, const QString& a_oText, int a_iWidth,
                int a_iHeight, bool a_bTextUnderIcon);

    // Replaces the picture; an empty path keeps the previous one.
    void setIconFile(const QString& a_oPath);
    // Replaces the picture with one already drawn for pictureBox().
    void setIconPicture(const QPixmap& a_oPicture);
    // The box a button of this size draws its picture into: at most 56 % of the height, leaving room for a text
    // line below it.
    static QSize pictureBox(int a_iWidth, int a_iHeight);

    // Where a button menu placed the button; the button itself does not use them.
    int m_iGridRow = 0;
    int m_iGridColumn = 0;
};

} // namespace NCommon
