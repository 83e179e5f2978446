/*
 * Shows a picture of the thermocouple type for each channel and writes one type to a whole
 * selection. Taps on pictures and group buttons change m_oSelection, and a type button sends one
 * write per selected channel. The answers arrive through callbacks that redraw their channel from
 * the scanner's data and count down m_iWritesWaiting; the last one reports a failure for all.
 * Signal mappers turn the clicked widget into a channel, group or type number. Changing the
 * selection or a type needs access level 2.
 */
#include "varnotek_sensor_types.h"

#include "scannerwrites.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/clickablelabel.h"
#include "common/messagebox.h"
#include "varnotekdevice.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalMapper>
#include <QToolButton>
#include <QVBoxLayout>

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;

// Both styles have a 3 px border, the unselected one fully transparent, so the picture does not
// move when its selection changes.
const QString CVarnotekSensorTypes::m_oSTYLE_SELECTED = QStringLiteral("border: 3px solid rgba( 127, 127, 255, 255 )");
const QString CVarnotekSensorTypes::m_oSTYLE_UNSELECT = QStringLiteral("border: 3px solid rgba( 255, 255, 255, 0 )");
// The index is the sensor type number, so the entries must keep their places: 0 and 3 hold '?' to
// leave J at 1 and N at 4. Colour 0 can mark a type without a plug because qRgb() sets the alpha
// byte, which makes even black differ from 0.
const CVarnotekSensorTypes::TTypeData CVarnotekSensorTypes::m_TypeData[10] = {
    {false, '?', 0},          {true, 'J', qRgb(73, 73, 73)},    {true, 'K', qRgb(0, 219, 0)},
    {false, '?', 0},          {true, 'N', qRgb(255, 182, 182)}, {true, 'R', qRgb(255, 182, 0)},
    {true, 'S', qRgb(255, 182, 0)}, {true, 'T', qRgb(109, 73, 36)}, {true, 'B', qRgb(146, 146, 146)},
    {true, 'E', qRgb(182, 0, 182)}};

QPixmap CVarnotekSensorTypes::picture(int a_iType)
{
    // A type outside 0 to 9 is drawn as entry 0, the crossed-out plug.
    const TTypeData& roType = m_TypeData[a_iType >= 0 && a_iType < 10 ? a_iType : 0];
    QPixmap oPicture(288, 192);
    // A new QPixmap has undefined content, so the area outside the rounded card must be cleared
    // first.
    oPicture.fill(Qt::transparent);
    QPainter oPainter(&oPicture);
    oPainter.setRenderHint(QPainter::Antialiasing);
    oPainter.setPen(Qt::NoPen);
    oPainter.setBrush(QColor(219, 219, 219));
    oPainter.drawRoundedRect(QRectF(4, 4, 280, 184), 24, 24);
    const bool bKnown = roType.m_uSheath != 0;
    if (bKnown) {
        QFont oFont = oPainter.font();
        // A size in pixels keeps the letter in proportion to the fixed 288 x 192 picture whatever
        // the screen's resolution; a point size would not.
        oFont.setPixelSize(130);
        oFont.setBold(true);
        oPainter.setFont(oFont);
        // The card was drawn without a pen, and text needs one to be visible.
        oPainter.setPen(Qt::black);
        oPainter.drawText(QRectF(10, 10, 110, 172), Qt::AlignCenter, QString(QChar(roType.m_cLetter)));
    }
    // The plug: sheath in the type's colour, the coloured positive wire and the white negative one.
    const QColor oSheath = bKnown ? QColor(roType.m_uSheath) : QColor(160, 160, 160);
    oPainter.setPen(QPen(Qt::black, 3));
    oPainter.setBrush(oSheath);
    oPainter.drawRoundedRect(QRectF(140, 50, 90, 92), 10, 10);
    oPainter.setBrush(QColor(200, 200, 200));
    oPainter.drawRect(QRectF(230, 70, 40, 12));
    oPainter.drawRect(QRectF(230, 110, 40, 12));
    oPainter.setPen(QPen(Qt::black, 1));
    oPainter.setBrush(oSheath);
    oPainter.drawRect(QRectF(120, 78, 20, 14));
    oPainter.setBrush(Qt::white);
    oPainter.drawRect(QRectF(120, 100, 20, 14));
    // Drawn last so that the cross lies over the plug.
    if (!bKnown) {
        oPainter.setPen(QPen(QColor(255, 0, 0), 12, Qt::SolidLine, Qt::RoundCap));
        oPainter.drawLine(QPointF(130, 40), QPointF(270, 152));
        oPainter.drawLine(QPointF(130, 152), QPointF(270, 40));
    }
    return oPicture;
}

// The header declares m_poVarnotek before m_poWrites, so the scanner is already looked up when the
// writer receives it; that order must stay. Without a scanner the page has no channels and no
// group buttons, but the type buttons still appear and setType() returns early.
CVarnotekSensorTypes::CVarnotekSensorTypes(QWidget* parent)
    : NCommon::CBasePage(parent, false, 1), m_poVarnotek(momentaryScanner("CVarnotekSensorTypes")),
      m_poChannelMapper(new QSignalMapper(this)), m_poGroupMapper(new QSignalMapper(this)),
      m_poTypeMapper(new QSignalMapper(this)), m_poWrites(new CScannerWrites(this, m_poVarnotek))
{
    initIcons();
    setHeadline(tr("Thermocouples"));
    auto* poBox = new QGroupBox;
    auto* poLayout = new QVBoxLayout(poBox);
    auto* poGrid = new QGridLayout;
    poGrid->setVerticalSpacing(1);
    poGrid->setHorizontalSpacing(12);
    poLayout->addLayout(poGrid);
    poLayout->addStretch(1);
    auto* poButtons = new QHBoxLayout;
    poLayout->addLayout(poButtons);
    addPageWidget(poBox);

    const int iChannels = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfChannels()) : 0;
    for (int i = 0; i < iChannels; ++i) {
        auto* poCell = new QFrame(poBox);
        auto* poCellLayout = new QHBoxLayout(poCell);
        poCellLayout->setContentsMargins(0, 0, 0, 0);
        auto* poTag = new QLabel(m_poVarnotek->getChannelTag(TUint(i)), poCell);
        poTag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        poTag->setMinimumWidth(30);
        poTag->setFrameShape(QFrame::NoFrame);
        auto* poPicture = new NCommon::CClickableLabel(poCell);
        // Tall enough for a finger: the picture itself is 60 x 40.
        poPicture->setMinimumSize(66, 48);
        poPicture->setAlignment(Qt::AlignCenter);
        poPicture->setStyleSheet(m_oSTYLE_UNSELECT);
        poCellLayout->addWidget(poTag);
        poCellLayout->addWidget(poPicture);
        // Four channels to a row, filled from the left: channel 5 lands in row 1, column 1,
        // counted from 0.
        poGrid->addWidget(poCell, i / 4, i % 4, Qt::AlignHCenter);
        m_poChannelMapper->setMapping(poPicture, i);
        connect(poPicture, &NCommon::CClickableLabel::clicked, m_poChannelMapper, qOverload<>(&QSignalMapper::map));
        // Must come before setDisplay(), which ignores an index that has no label yet. It also
        // makes a channel's number its place in the list.
        m_oTypeLabels << poPicture;
        setDisplay(i, CTervamicVarnotek::ESensorType(m_poVarnotek->getSensorType(TUint(i))));
    }
    connect(m_poChannelMapper, &QSignalMapper::mappedInt, this, &CVarnotekSensorTypes::toggleChannel);

    // Gives the button an icon if a path is passed, otherwise the text. Adding it to the layout
    // hands it to the box as parent, so nothing here has to delete it.
    auto button = [poButtons](const QString& a_oIcon, const QString& a_oText) {
        auto* poButton = new QToolButton;
        poButton->setMaximumSize(70, 70);
        poButton->setMinimumSize(48, 48);
        if (!a_oIcon.isEmpty()) {
            poButton->setIcon(QIcon(a_oIcon));
            poButton->setIconSize(QSize(62, 62));
        } else {
            poButton->setText(a_oText);
            poButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        poButtons->addWidget(poButton);
        return poButton;
    };
    QToolButton* poClear = button(QStringLiteral(":/png/sel_delete"), QString());
    poClear->setWhatsThis(tr("Clear all selections."));
    connect(poClear, &QToolButton::clicked, this, &CVarnotekSensorTypes::selectClear);
    const int iGroups = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfGroups()) : 0;
    for (int g = 0; g < iGroups; ++g) {
        const NCommunication::NCANopen::CVarnotekData::TGroup oGroup = m_poVarnotek->getGroup(g);
        // A group without channels gets no button. The mapping below uses the group's own number,
        // so with group B empty the third group still selects group 2.
        if (oGroup.members.isEmpty())
            continue;
        // The number becomes a letter by offset: group 0 loads sel_a, group 2 loads sel_c. The
        // help text uses the capital letter when the group has no name.
        QToolButton* poGroup = button(QStringLiteral(":/png/sel_%1").arg(QChar('a' + g)), QString());
        poGroup->setWhatsThis(tr("Select all channels belonging to group %1.")
                                  .arg(oGroup.name.isEmpty() ? QString(QChar('A' + g)) : oGroup.name));
        m_poGroupMapper->setMapping(poGroup, g);
        connect(poGroup, &QToolButton::clicked, m_poGroupMapper, qOverload<>(&QSignalMapper::map));
    }
    connect(m_poGroupMapper, &QSignalMapper::mappedInt, this, &CVarnotekSensorTypes::selectGroup);
    poButtons->addStretch(1);
    const bool b20 = m_poVarnotek != nullptr && m_poVarnotek->getDeviceType() == NConfig::eDeviceType_Varnotek20;
    for (int t = 1; t <= 9; ++t) {
        // Type 3 is the one entry from 1 to 9 that is not offered, so a Varnotek20 shows eight
        // buttons and other devices nine. Type 0 is never reached, as the loop starts at 1.
        if (b20 && !m_TypeData[t].m_bOffered)
            continue;
        const QString oLetter(QChar(m_TypeData[t].m_cLetter));
        QToolButton* poType = button(QString(), oLetter);
        poType->setWhatsThis(tr("Set Thermocouple type %1.").arg(oLetter));
        m_poTypeMapper->setMapping(poType, t);
        connect(poType, &QToolButton::clicked, m_poTypeMapper, qOverload<>(&QSignalMapper::map));
    }
    connect(m_poTypeMapper, &QSignalMapper::mappedInt, this, &CVarnotekSensorTypes::setType);
}

CVarnotekSensorTypes::~CVarnotekSensorTypes() = default;

void CVarnotekSensorTypes::setDisplay(int index, CTervamicVarnotek::ESensorType type)
{
    int iType = int(type);
    // Brought into range here, not just in picture(), because the same number indexes m_TypeData
    // for the letter in the help text.
    if (iType >= 10 || iType < 0) {
        qDebug() << "CVarnotekSensorTypes::setDisplay" << iType << "  -> 0";
        iType = 0;
    }
    if (index < 0 || index >= m_oTypeLabels.size())
        return;
    // 288 x 192 and 60 x 40 are both 3:2, so ignoring the aspect ratio distorts nothing. Changing
    // one size means changing the other to match.
    m_oTypeLabels[index]->setPixmap(picture(iType).scaled(60, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QString oDescription = m_poVarnotek != nullptr ? m_poVarnotek->getChannelDescription(index) : QString();
    // The help text is HTML, where a plain line break would show as a space.
    oDescription.replace(QLatin1String("\n"), QLatin1String("<br>"));
    // Both values go into one arg() call, which replaces the markers in a single pass; chained
    // calls would also replace a %2 that happened to be in the description.
    m_oTypeLabels[index]->setWhatsThis(
        tr("<p>%1</p><p>Thermoelement type: %2</p><p>The color of the cable corresponds to the standard IEC "
           "60584-3:2007. The coloured wire is the positive terminal, the white wire is the negative terminal.</p>")
            .arg(oDescription, QString(QChar(m_TypeData[iType].m_cLetter))));
}

// The range check keeps m_oSelection free of numbers without a label, which selectClear() relies
// on when it indexes the labels unchecked.
void CVarnotekSensorTypes::toggleChannel(int a_iChan)
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(2) || a_iChan < 0 || a_iChan >= m_oTypeLabels.size())
        return;
    // removeAll() returns how many entries it took out, so one call both tests whether the channel
    // was selected and deselects it. As a channel is added only when absent, it is never in the
    // list twice.
    if (m_oSelection.removeAll(a_iChan) > 0) {
        m_oTypeLabels[a_iChan]->setStyleSheet(m_oSTYLE_UNSELECT);
    } else {
        m_oSelection << a_iChan;
        m_oTypeLabels[a_iChan]->setStyleSheet(m_oSTYLE_SELECTED);
    }
}

void CVarnotekSensorTypes::selectGroup(int a_iGroup)
{
    // The level is tested here although toggleChannel() tests it too: a refusal ends the press
    // once instead of being met again for each member.
    if (m_poVarnotek == nullptr || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        return;
    // Each member is flipped, not set: with members 0, 1 and 2 and channel 1 already selected, 0
    // and 2 end up selected.
    for (int iMember : m_poVarnotek->getGroup(a_iGroup).members)
        toggleChannel(iMember);
}

void CVarnotekSensorTypes::selectClear()
{
    if (!NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        return;
    // The styles are reset before the list is emptied, since the list tells which labels carry the
    // selected border.
    for (int iChannel : qAsConst(m_oSelection))
        m_oTypeLabels[iChannel]->setStyleSheet(m_oSTYLE_UNSELECT);
    m_oSelection.clear();
}

// Writes one type to all selected channels and returns without waiting for the device. The
// selection stays as it is afterwards.
void CVarnotekSensorTypes::setType(int a_iType)
{
    // A PIN asked first does not move the writes out of the session of the types the page showed.
    const quint64 u64Decided = NCommon::CDeviceRequests::sessionCount();
    if (m_poVarnotek == nullptr || !NAccess::CAccessLevel::getInstance()->checkAccessLevel(2))
        return;
    if (m_oSelection.isEmpty()) {
        CMessageBox::notification(tr("No value is seleted.\nPlease touch one or more values or push one or more group "
                                     "buttons to select values."));
        return;
    }
    // One selection at a time: its answers come first.
    if (m_iWritesWaiting > 0)
        return;
    // Reset after the check for waiting writes, so that a failure of a running selection is not
    // wiped by a second press.
    m_bWritesFailed = false;
    const NCommon::CDeviceRequests::CAskedAt oAskedAt(u64Decided);
    for (int iChannel : qAsConst(m_oSelection)) {
        // Counted before the write is handed over, so an answer never finds its own write missing
        // from the count.
        ++m_iWritesWaiting;
        // Each channel shows the scanner's type once the device answered: the new one only when it took it.
        m_poWrites->writeSensorType(TUint(iChannel), a_iType, [this, iChannel](bool a_bOk) {
            // Once true it stays true for the rest of the selection, so a later success does not
            // hide an earlier failure.
            m_bWritesFailed = m_bWritesFailed || !a_bOk;
            setDisplay(iChannel, CTervamicVarnotek::ESensorType(m_poVarnotek->getSensorType(TUint(iChannel))));
            // With three writes waiting, the first two answers leave 2 and 1 and return; the third
            // reaches 0 and reports. An unsaved configuration file is reported ahead of a refused
            // setting, so at most one message appears.
            if (--m_iWritesWaiting > 0)
                return;
            // A failed write is shown once for the whole selection.
            if (!m_poVarnotek->isConfigurationSaved())
                CMessageBox::fileerror(tr("The configuration file could not be written."));
            else if (m_bWritesFailed)
                CMessageBox::warning(tr("The device did not take the setting."));
        });
    }
}

} // namespace NVarnotek
