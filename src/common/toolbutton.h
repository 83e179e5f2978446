#pragma once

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
    ~CToolButton() override;

    // Replaces the picture; an empty path keeps the previous one.
    void setIconFile(const QString& a_oPath);

    // Where a button menu placed the button; the button itself does not use them.
    int m_iGridRow = 0;
    int m_iGridColumn = 0;

private:
    QPixmap* m_poIconPixmap;
};

} // namespace NCommon
