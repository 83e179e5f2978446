/*
 * Keeps one byte per grid cell and draws just those whose value is 2 or 3, relying on the pixels
 * of earlier paints for the others. setCells brings its input to exactly m_iCELLS bytes, which
 * lets paintEvent index without a bounds check.
 */
#include "golwidget.h"

#include <QPainter>

namespace NScreenSaver {

GolWidget::GolWidget(QWidget* a_poParent) : QWidget(a_poParent), m_oCells(m_iCELLS, '\0')
{
    // A paint leaves every pixel it does not draw as it was.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

GolWidget::~GolWidget() = default;

void GolWidget::setCells(const QByteArray& a_roCells)
{
    m_oCells = a_roCells.left(m_iCELLS);
    if (m_oCells.size() < m_iCELLS)
        m_oCells.append(QByteArray(m_iCELLS - m_oCells.size(), '\0'));
    // Paints before returning. A merged, later update could skip a grid, and the changes marked in
    // it would never be drawn.
    repaint();
}

void GolWidget::paintEvent(QPaintEvent*)
{
    // Whole pixels per cell: a width of 1024 gives 20, so 24 pixels at the right stay undrawn.
    const int iCellWidth = width() / m_iCOLUMNS;
    const int iCellHeight = height() / m_iROWS;
    QPainter oPainter(this);
    oPainter.setPen(QPen(Qt::black, 1));
    const QBrush oLive(Qt::lightGray);
    const QBrush oDead(Qt::darkBlue);
    m_iLastPainted = 0;
    for (int iColumn = 0; iColumn < m_iCOLUMNS; ++iColumn) {
        for (int iRow = 0; iRow < m_iROWS; ++iRow) {
            const char cCell = m_oCells.at(iRow * m_iCOLUMNS + iColumn);
            if (cCell != 2 && cCell != 3)
                continue;
            oPainter.setBrush(cCell == 3 ? oLive : oDead);
            // A one-pixel outline adds a pixel to each dimension, so the minus one keeps
            // neighbours from overlapping.
            oPainter.drawRect(iColumn * iCellWidth, iRow * iCellHeight, iCellWidth - 1, iCellHeight - 1);
            ++m_iLastPainted;
        }
    }
}

} // namespace NScreenSaver
