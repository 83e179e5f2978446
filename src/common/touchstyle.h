#pragma once

#include <QProxyStyle>

namespace NCommon {

// The program's style beneath the pages' style sheets, for what a sheet does not size: check boxes and radio
// buttons react on their whole area, their marks are 30 px and outlined in the text colour, so an empty one still
// shows on a light ground; the rows of every drop-down list are a finger high.
class CTouchStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Makes it the application's style (once; later calls do nothing).
    static void install();

    int pixelMetric(PixelMetric a_eMetric, const QStyleOption* a_poOption = nullptr,
                    const QWidget* a_poWidget = nullptr) const override;
    QSize sizeFromContents(ContentsType a_eType, const QStyleOption* a_poOption, const QSize& a_roSize,
                           const QWidget* a_poWidget = nullptr) const override;
    QRect subElementRect(SubElement a_eElement, const QStyleOption* a_poOption,
                         const QWidget* a_poWidget = nullptr) const override;
    void drawPrimitive(PrimitiveElement a_eElement, const QStyleOption* a_poOption, QPainter* a_poPainter,
                       const QWidget* a_poWidget = nullptr) const override;

private:
    using QProxyStyle::QProxyStyle;
};

} // namespace NCommon
