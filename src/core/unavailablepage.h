#pragma once

#include "common/abstractsubpage.h"

namespace NCore {

// Stands in for a page of a function this program does not contain: its headline and a short notice.
class CUnavailablePage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    CUnavailablePage(QWidget* a_poParent, const QString& a_oHeadline);
    ~CUnavailablePage() override;
};

} // namespace NCore
