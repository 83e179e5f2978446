/*
 * Builds a page with the given headline and one centred, translated notice in a group box, which
 * is handed to the base page as its content.
 */
#include "unavailablepage.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QGroupBox>

namespace NCore {

CUnavailablePage::CUnavailablePage(QWidget* a_poParent, const QString& a_oHeadline)
    : NCommon::CAbstractSubpage(a_poParent, false, false, eHEADLINE_PRODUCT)
{
    setHeadline(a_oHeadline);
    auto* poBox = new QGroupBox(this);
    auto* poLayout = new QVBoxLayout(poBox);
    auto* poLabel = new QLabel(tr("This function is not available."), poBox);
    // A fixed name finds the label in any language.
    poLabel->setObjectName(QStringLiteral("unavailableNotice"));
    poLabel->setAlignment(Qt::AlignCenter);
    poLayout->addWidget(poLabel);
    addPageWidget(poBox);
}

CUnavailablePage::~CUnavailablePage() = default;

} // namespace NCore
