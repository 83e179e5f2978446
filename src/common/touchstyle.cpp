/*
 * Lays touch-friendly sizes and outlines over the application's base style and passes every other
 * request on to QProxyStyle. install() puts the one instance in place; from then on Qt calls the
 * overrides by itself while it measures, hit-tests and paints widgets. They keep no state, so each
 * answer depends on the arguments alone.
 */
#include "touchstyle.h"

#include "fingerlistwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace NCommon {

namespace {
constexpr int g_iMARK = 30;
}

void CTouchStyle::install()
{
    // Does nothing before the application object exists, so the call belongs after its
    // construction. The cast recognises a style set by an earlier call.
    if (!qApp || qobject_cast<CTouchStyle*>(QApplication::style()))
        return;
    // QApplication takes ownership of the style.
    QApplication::setStyle(new CTouchStyle());
}

int CTouchStyle::pixelMetric(PixelMetric a_eMetric, const QStyleOption* a_poOption, const QWidget* a_poWidget) const
{
    switch (a_eMetric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return g_iMARK;
    default:
        return QProxyStyle::pixelMetric(a_eMetric, a_poOption, a_poWidget);
    }
}

QSize CTouchStyle::sizeFromContents(ContentsType a_eType, const QStyleOption* a_poOption, const QSize& a_roSize,
                                    const QWidget* a_poWidget) const
{
    QSize oSize = QProxyStyle::sizeFromContents(a_eType, a_poOption, a_roSize, a_poWidget);
    // A combo box's list rows: drawn as menu items for the box itself, or as view items of the list in its popup.
    const bool bDropDownRow =
        (a_eType == CT_MenuItem && qobject_cast<const QComboBox*>(a_poWidget) != nullptr)
        || (a_eType == CT_ItemViewItem && a_poWidget != nullptr && a_poWidget->parentWidget() != nullptr
            && a_poWidget->parentWidget()->inherits("QComboBoxPrivateContainer"));
    // The height is only ever raised: a row that is already taller than m_iROW_HEIGHT keeps its
    // own, and the width stays as the base style computed it.
    if (bDropDownRow)
        oSize.setHeight(std::max(oSize.height(), CFingerListWidget::m_iROW_HEIGHT));
    return oSize;
}

QRect CTouchStyle::subElementRect(SubElement a_eElement, const QStyleOption* a_poOption,
                                  const QWidget* a_poWidget) const
{
    if ((a_eElement == SE_CheckBoxClickRect || a_eElement == SE_RadioButtonClickRect) && a_poOption)
        return a_poOption->rect;
    return QProxyStyle::subElementRect(a_eElement, a_poOption, a_poWidget);
}

void CTouchStyle::drawPrimitive(PrimitiveElement a_eElement, const QStyleOption* a_poOption, QPainter* a_poPainter,
                                const QWidget* a_poWidget) const
{
    // The base style paints first, so that the outline lies on top of its mark.
    QProxyStyle::drawPrimitive(a_eElement, a_poOption, a_poPainter, a_poWidget);
    if ((a_eElement != PE_IndicatorCheckBox && a_eElement != PE_IndicatorRadioButton) || !a_poOption)
        return;
    // The painter belongs to the caller, who goes on drawing with it: pen, brush and render hint
    // must come back unchanged.
    a_poPainter->save();
    a_poPainter->setRenderHint(QPainter::Antialiasing);
    QPen oPen(a_poOption->palette.color(QPalette::WindowText), 2);
    a_poPainter->setPen(oPen);
    a_poPainter->setBrush(Qt::NoBrush);
    // A 2 px pen covers 1 px on either side of its path. Moved in by 1 px, the path in a 30 px
    // mark is 28 px wide and the outline ends at the edge instead of being cut off.
    const QRectF oRect = QRectF(a_poOption->rect).adjusted(1, 1, -1, -1);
    if (a_eElement == PE_IndicatorRadioButton)
        a_poPainter->drawEllipse(oRect);
    else
        a_poPainter->drawRoundedRect(oRect, 3, 3);
    a_poPainter->restore();
}

} // namespace NCommon
