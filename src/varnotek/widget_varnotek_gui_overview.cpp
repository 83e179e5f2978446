/*
 * One page lists a scanner's channels in a grid, a row per channel with its value as digits and as
 * a bar. The constructor builds the help text and the headers, addChannelRows creates the rows,
 * and the scanner's temperature signal then drives evaluateTemperatureValues. The vectors of
 * displays, bars and enabled flags are indexed by channel and grow together; a channel outside the
 * group gets null entries, which keeps the indexes aligned with the signal's values.
 */
#include "widget_varnotek_gui_overview.h"

#include "chart/scopethermo.h"
#include "varnotekdevice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>

#include <cmath>

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;
using NCommunication::NCANopen::CVarnotekData;

// m_poGrid is built on m_poGroupBox in the initializer list, so the box must stay declared before
// the grid in the class.
CWidgetVarnotekGuiOverview::CWidgetVarnotekGuiOverview(QWidget* parent, TInt a_iGroup)
    : NCommon::CBasePage(parent, false, 1), m_poGroupBox(new QGroupBox), m_poGrid(new QGridLayout(m_poGroupBox)),
      m_poVarnotek(momentaryScanner("CWidgetVarnotekGuiOverview"))
{
    auto* poScroll = new QScrollArea;
    poScroll->setFrameShape(QFrame::NoFrame);
    poScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the box follow the width of the view, since the horizontal scroll bar is switched off.
    poScroll->setWidgetResizable(true);
    poScroll->setWidget(m_poGroupBox);
    addPageWidget(poScroll);

    QString oIntro;
    if (a_iGroup < 0 || m_poVarnotek == nullptr) {
        setHeadline(tr("Overview"));
        oIntro = tr("Detailed overview of all channels temperature values.");
    } else {
        const QString oName = CVarnotekData::getGroupName(m_poVarnotek->getGroup(a_iGroup), a_iGroup);
        setHeadline(tr("Overview %1").arg(oName));
        oIntro = tr("Detailed overview of the channels from group: <i>%1</i>.").arg(oName);
    }
    // The arg() overload with several strings replaces all markers in one pass, so a percent sign
    // and digit inside a translation are not replaced again. The arguments must stay in the order
    // of the marker numbers.
    const QString oLegend =
        QStringLiteral("<table text-align=\"left|left\"><tr><td><b>%1</b></td><td>%2</td></tr><tr><td><b>%3</b></td>"
                       "<td>%4</td></tr><tr><td><b>%5</b></td><td>%6</td></tr><tr><td>             </td><td>%7</td>"
                       "</tr><tr><td>             </td><td>%8</td></tr></table><br>")
            .arg(tr("Ch."), tr("Channel Number"), tr("Tag"), tr("User specified abbreviation"), tr("Value"),
                 tr("The currently measured temperature"), tr("A = Thermocouple failed."),
                 tr("--- = channel is off."));
    const QString oColours =
        QStringLiteral("<br>%1<table text-align=\"left|left\"><tr><td><font color=green><b>%2</b></font></td>"
                       "<td>%3</td></tr><tr><td><font color=blue><b>%4</b></font></td><td>%5</td></tr><tr><td>"
                       "<font color=gold><b>%6</b></font></td><td>%7</td></tr><tr><td><font color=red><b>%8</b>"
                       "</font></td><td>%9</td></tr></table>")
            .arg(tr("The colors of the temperature displays have the following meanings:"), tr("Green"),
                 tr("The temperature is within the permitted range."), tr("Blue"),
                 tr("The temperature has dropped below the lower warning threshold."), tr("Yellow"),
                 tr("The upper warning threshold has been exceeded."), tr("Red"),
                 tr("The upper shutdown threshold has been exceeded."));
    m_poGroupBox->setWhatsThis(oIntro + oLegend + oColours);

    // Columns for number, tag, value, unit and bar; the bar has 8 of the 15 stretch parts.
    const int aiStretch[5] = {1, 2, 3, 1, 8};
    for (int i = 0; i < 5; ++i)
        m_poGrid->setColumnStretch(i, aiStretch[i]);
    // Column headers stand apart by more than a word space; the rows stay close.
    m_poGrid->setVerticalSpacing(1);
    m_poGrid->setHorizontalSpacing(12);
    m_poGrid->addWidget(new QLabel(tr("Ch.")), 0, 0, Qt::AlignHCenter);
    m_poGrid->addWidget(new QLabel(tr("Tag")), 0, 1, Qt::AlignLeft);
    m_poGrid->addWidget(new QLabel(tr("Temperature")), 0, 2, 1, 3, Qt::AlignHCenter);
    addChannelRows(a_iGroup);
    // Must come after the rows: rowCount() is then the first free row, and the spacer there takes
    // the spare height so the rows stay together at the top.
    m_poGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding), m_poGrid->rowCount(),
                      0);
    if (m_poVarnotek != nullptr)
        connect(m_poVarnotek, &CTervamicVarnotek::evTemperatureValuesRefreshed, this,
                &CWidgetVarnotekGuiOverview::evaluateTemperatureValues);
}

CWidgetVarnotekGuiOverview::~CWidgetVarnotekGuiOverview() = default;

void CWidgetVarnotekGuiOverview::addChannelRows(TInt a_iGroup)
{
    if (m_poVarnotek == nullptr)
        return;
    const QVector<QString> oTags = m_poVarnotek->getChannelTags(true);
    const QVector<QString> oNames = m_poVarnotek->getChannelNames();
    const int iChannels = int(m_poVarnotek->getNumberOfChannels());
    const QList<int> oMembers = a_iGroup < 0 ? QList<int>() : m_poVarnotek->getGroup(a_iGroup).members;
    // Row 0 holds the headers. iRow advances only for channels that are shown, so a group's rows
    // leave no gaps while i still counts all channels.
    int iRow = 1;
    for (int i = 0; i < iChannels; ++i) {
        if (a_iGroup >= 0 && !oMembers.contains(i)) {
            m_apDisplays << nullptr;
            m_apBars << nullptr;
            m_abEnabled << false;
            continue;
        }
        const double dAlert = m_poVarnotek->getThreshold(2, TUint(i));
        const double dHigh = m_poVarnotek->getThreshold(1, TUint(i));
        const double dLow = m_poVarnotek->getThreshold(0, TUint(i));
        // The scale ends at a full hundred above the alert limit: 250.7 gives 100 * trunc(350 /
        // 100) = 300, and exactly 300 gives 400. A NaN limit gives 600.
        const double dMax = std::isnan(dAlert) ? 600.0 : 100.0 * std::trunc((std::trunc(dAlert) + 100) / 100);
        // The lower end is formed likewise, with trunc rounding towards zero: a limit of 250 gives
        // 100, 50 gives 0 and -30 gives -100.
        const double dMin = std::isnan(dLow) ? -50.0 : 100.0 * std::trunc((std::trunc(dLow) - 100) / 100);

        auto* poNumber = new QLabel(QString::number(i + 1), m_poGroupBox);
        auto* poTag = new QLabel(oTags.value(i), m_poGroupBox);
        poTag->setWhatsThis(tr("The full name of this channel is\n'%1'.").arg(oNames.value(i)));
        // Six digits just hold -123.4, as the decimal point takes a place of its own here.
        auto* poLcd = new QLCDNumber(6, m_poGroupBox);
        poLcd->setSegmentStyle(QLCDNumber::Flat);
        poLcd->setFixedHeight(30);
        auto* poUnit = new QLabel(m_poVarnotek->getUnitText(), m_poGroupBox);
        auto* poBar = new NCommon::CScopeThermo(m_poGroupBox, dAlert, dHigh, dLow, dLow);
        poBar->setOrientation(Qt::Horizontal);
        poBar->setScale(dMin, dMax);
        m_apDisplays << poLcd;
        m_apBars << poBar;
        m_abEnabled << m_poVarnotek->isChannelEnabled(TUint(i));
        m_poGrid->addWidget(poNumber, iRow, 0, Qt::AlignHCenter);
        m_poGrid->addWidget(poTag, iRow, 1, Qt::AlignLeft);
        m_poGrid->addWidget(poLcd, iRow, 2, Qt::AlignVCenter);
        m_poGrid->addWidget(poUnit, iRow, 3, Qt::AlignHCenter);
        m_poGrid->addWidget(poBar, iRow, 4);
        ++iRow;
    }
}

void CWidgetVarnotekGuiOverview::evaluateTemperatureValues(QVector<TFloat32> a_oValues)
{
    // Both sizes bound the loop: values beyond the known channels are ignored, and channels
    // without a delivered value keep what they show.
    for (int i = 0; i < a_oValues.size() && i < m_apDisplays.size(); ++i) {
        if (m_apDisplays[i] == nullptr)
            continue;
        if (m_abEnabled[i]) {
            m_apBars[i]->setValue(double(a_oValues[i]));
            m_apDisplays[i]->display(QString::number(double(a_oValues[i]), 'f', 1));
        } else {
            // A channel that is off ignores its delivered value. -600 lies below the scale start
            // of -50 used when no low limit is set.
            m_apBars[i]->setValue(-600.0);
            m_apDisplays[i]->display(QStringLiteral(" --- "));
        }
    }
}

} // namespace NVarnotek
