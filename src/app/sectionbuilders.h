#pragma once

#include "core/deviceguihandler.h"

class QWidget;

namespace NApp {

// A section whose menu handler, or page, is made from its parent alone.
template <class THandler>
void installHandler(NCore::CDeviceGUIHandler::ESection a_eSection)
{
    NCore::CDeviceGUIHandler::setHandlerBuilder(
        a_eSection, [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* { return new THandler(a_poParent); });
}

template <class TPage>
void installPage(NCore::CDeviceGUIHandler::ESection a_eSection)
{
    NCore::CDeviceGUIHandler::setPageBuilder(a_eSection,
                                             [](QWidget* a_poParent, int) -> QWidget* { return new TPage(a_poParent); });
}

} // namespace NApp
