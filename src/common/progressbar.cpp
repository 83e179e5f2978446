#include "progressbar.h"

namespace NCommon {

CProgressBar::CProgressBar(QWidget* a_poParent)
    : QWidget(a_poParent)
{
    setupUi(this);
    // A long info text takes a second line rather than losing its end.
    poUiLabel->setWordWrap(true);
}

void CProgressBar::setInfoText(const QString& a_oText)
{
    poUiLabel->setText(a_oText);
}

void CProgressBar::setValue(const int& a_riValue)
{
    poUiProgressBar->setValue(a_riValue);
}

void CProgressBar::setLabelText(const QString& a_oText)
{
    poUiLabelInfo->setText(a_oText);
}

int CProgressBar::value() const
{
    return poUiProgressBar->value();
}

} // namespace NCommon
