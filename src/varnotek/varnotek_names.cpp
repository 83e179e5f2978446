/*
 * Provides two tables for editing names: one row per channel with tag, name and a button to its
 * settings, and one row per group with name and average switch. Signal mappers turn a click in a
 * row into the row's index, which the slots use to find the field. A slot then takes the text from
 * the on-screen keyboard, passes it to the scanner and saves the configuration. The field lists
 * must stay in row order, since the index serves for both field and channel or group.
 */
#include "varnotek_names.h"

#include "common/clickablelineedit.h"
#include "common/keyboard.h"
#include "common/messagebox.h"
#include "varnotekdevice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalMapper>
#include <QSpacerItem>

namespace NVarnotek {

using NCommunication::NCANopen::CTervamicVarnotek;

namespace {

// The field takes no focus, so text gets in through the keyboard dialog that its clicked signal
// opens. Both pages use it.
NCommon::CClickableLineEdit* textField(QWidget* a_poParent, const QString& a_oText)
{
    auto* poField = new NCommon::CClickableLineEdit(a_poParent);
    poField->setFocusPolicy(Qt::NoFocus);
    poField->setPlaceholderText(QObject::tr("none"));
    poField->setText(a_oText);
    return poField;
}

// A save that did not reach the file is shown, never passed over.
void reportSave(bool a_bSaved)
{
    if (!a_bSaved)
        CMessageBox::fileerror(QObject::tr("The configuration file could not be written."));
}

} // namespace

CVarnotekChannelNames::CVarnotekChannelNames(QWidget* parent)
    : NCommon::CBasePage(parent, false, 1), m_poTagMapper(new QSignalMapper(this)),
      m_poNameMapper(new QSignalMapper(this)), m_poConfigureMapper(new QSignalMapper(this)),
      m_poVarnotek(momentaryScanner("CVarnotekChannelNames"))
{
    auto* poBox = new QGroupBox;
    auto* poGrid = new QGridLayout(poBox);
    auto* poScroll = new QScrollArea;
    poScroll->setFrameShape(QFrame::NoFrame);
    poScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the width of the view. This goes with the horizontal bar being switched
    // off, as wider rows could not be scrolled to.
    poScroll->setWidgetResizable(true);
    poScroll->setWidget(poBox);
    poScroll->setWhatsThis(tr("Setup channel tags and names."));
    addPageWidget(poScroll);
    setHeadline(tr("Channel Names"));

    // Column headers stand apart by more than a word space; the rows stay close.
    poGrid->setVerticalSpacing(2);
    poGrid->setHorizontalSpacing(12);
    poGrid->addWidget(new QLabel(tr("Ch.")), 0, 0, Qt::AlignCenter);
    poGrid->addWidget(new QLabel(tr("Tag")), 0, 1, Qt::AlignCenter);
    poGrid->addWidget(new QLabel(tr("Name")), 0, 2, Qt::AlignCenter);
    poGrid->addWidget(new QLabel(tr("Advanced Settings")), 0, 3, Qt::AlignCenter);
    // Spare width is shared 1 : 5 : 3 among tag, name and button, so the name gets five ninths;
    // the number column takes just what it needs.
    const int aiStretch[4] = {0, 1, 5, 3};
    for (int i = 0; i < 4; ++i)
        poGrid->setColumnStretch(i, aiStretch[i]);

    // Without a scanner there are no rows, and the page shows its headers alone.
    const int iChannels = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfChannels()) : 0;
    const QVector<QString> oNames = m_poVarnotek != nullptr ? m_poVarnotek->getChannelNames() : QVector<QString>();
    const QVector<QString> oTags = m_poVarnotek != nullptr ? m_poVarnotek->getChannelTags(true) : QVector<QString>();
    // Both lists must match the channel count, because at() below needs a valid index. If either
    // differs, all fields start empty.
    const bool bFill = oNames.size() == iChannels && oTags.size() == iChannels;
    for (int i = 0; i < iChannels; ++i) {
        poGrid->addWidget(new QLabel(QString::number(i + 1)), i + 1, 0, Qt::AlignCenter);
        NCommon::CClickableLineEdit* poTag = textField(poBox, bFill ? oTags.at(i) : QString());
        NCommon::CClickableLineEdit* poName = textField(poBox, bFill ? oNames.at(i) : QString());
        auto* poConfigure = new QPushButton(tr("Configure Channel"), poBox);
        // Large enough for a finger on the panel.
        poConfigure->setStyleSheet(QStringLiteral("min-height:48px;"));
        poGrid->addWidget(poTag, i + 1, 1);
        poGrid->addWidget(poName, i + 1, 2);
        poGrid->addWidget(poConfigure, i + 1, 3);
        // The mapper's map slot looks up which widget sent the click and emits mappedInt with the
        // number from setMapping. Grid row 0 holds the headers, so channel index i sits in row i +
        // 1 but is mapped as i.
        connect(poTag, &NCommon::CClickableLineEdit::clicked, m_poTagMapper, qOverload<>(&QSignalMapper::map));
        connect(poName, &NCommon::CClickableLineEdit::clicked, m_poNameMapper, qOverload<>(&QSignalMapper::map));
        connect(poConfigure, &QPushButton::clicked, m_poConfigureMapper, qOverload<>(&QSignalMapper::map));
        m_poTagMapper->setMapping(poTag, i);
        m_poNameMapper->setMapping(poName, i);
        m_poConfigureMapper->setMapping(poConfigure, i);
        // Appended in channel order: the position in these lists is the channel index, which the
        // slots and the lists they write rely on.
        m_apTags << poTag;
        m_apNames << poName;
    }
    // The stretching item below the last row takes the spare height, so the rows stay together at
    // the top.
    poGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), iChannels + 1, 0);
    // Passed on as a signal with the channel index; opening the channel's settings is left to
    // whoever is connected.
    connect(m_poConfigureMapper, &QSignalMapper::mappedInt, this, &CVarnotekChannelNames::evConfiguration);
    connect(m_poTagMapper, &QSignalMapper::mappedInt, this, &CVarnotekChannelNames::lineTagAccessed);
    connect(m_poNameMapper, &QSignalMapper::mappedInt, this, &CVarnotekChannelNames::lineNameAccessed);
}

CVarnotekChannelNames::~CVarnotekChannelNames() = default;

// Edits one tag but writes all of them, collected from the fields in channel order. After a cancel
// the field keeps its text, and the same list is still written and saved.
void CVarnotekChannelNames::lineTagAccessed(int a_iIndex)
{
    if (m_poVarnotek == nullptr || a_iIndex < 0 || a_iIndex >= m_apTags.size())
        return;
    NCommon::CKeyboard oKeyboard(nullptr, m_apTags[a_iIndex]->text(), 5);
    if (oKeyboard.exec() == QDialog::Accepted)
        m_apTags[a_iIndex]->setText(oKeyboard.getText().left(5));
    QVector<QString> oTags;
    for (NCommon::CClickableLineEdit* poField : qAsConst(m_apTags))
        oTags << poField->text();
    // The scanner's record has to be updated before saveConfiguration, whose result decides
    // whether the file error is shown.
    m_poVarnotek->setChannelTags(oTags, false);
    reportSave(m_poVarnotek->saveConfiguration());
}

// The same course as for the tags, with up to 20 characters and the list of names.
void CVarnotekChannelNames::lineNameAccessed(int a_iIndex)
{
    if (m_poVarnotek == nullptr || a_iIndex < 0 || a_iIndex >= m_apNames.size())
        return;
    NCommon::CKeyboard oKeyboard(nullptr, m_apNames[a_iIndex]->text(), 20);
    if (oKeyboard.exec() == QDialog::Accepted)
        m_apNames[a_iIndex]->setText(oKeyboard.getText().left(20));
    QVector<QString> oNames;
    for (NCommon::CClickableLineEdit* poField : qAsConst(m_apNames))
        oNames << poField->text();
    m_poVarnotek->setChannelNames(oNames, false);
    reportSave(m_poVarnotek->saveConfiguration());
}

// One row per group, labelled with letters counted from A, so index 2 reads C. Without a scanner
// no rows are made.
CVarnotekGroupNames::CVarnotekGroupNames(QWidget* parent)
    : NCommon::CBasePage(parent, false, 1), m_poNameMapper(new QSignalMapper(this)),
      m_poCheckMapper(new QSignalMapper(this)), m_poVarnotek(momentaryScanner("CVarnotekGroupNames"))
{
    auto* poBox = new QGroupBox;
    auto* poGrid = new QGridLayout(poBox);
    addPageWidget(poBox);
    setHeadline(tr("Group Names"));
    poBox->setWhatsThis(tr("Assign group names."));
    poGrid->addWidget(new QLabel(tr("Label")), 0, 0, Qt::AlignCenter);
    poGrid->addWidget(new QLabel(tr("Group Name")), 0, 1, Qt::AlignCenter);
    poGrid->addWidget(new QLabel(tr("Average")), 0, 2, Qt::AlignCenter);
    const int iGroups = m_poVarnotek != nullptr ? int(m_poVarnotek->getNumberOfGroups()) : 0;
    for (int i = 0; i < iGroups; ++i) {
        const NCommunication::NCANopen::CVarnotekData::TGroup oGroup = m_poVarnotek->getGroup(i);
        poGrid->addWidget(new QLabel(QString(QChar('A' + i))), i + 1, 0, Qt::AlignCenter);
        NCommon::CClickableLineEdit* poName = textField(poBox, oGroup.name);
        auto* poAverage = new QCheckBox(tr("Enabled"), poBox);
        // Set before the connection below: stateChanged also fires on changes from code, so
        // filling a connected box would write and save the setting at once.
        poAverage->setChecked(oGroup.averageShown);
        poAverage->setMinimumHeight(48);
        poGrid->addWidget(poName, i + 1, 1);
        poGrid->addWidget(poAverage, i + 1, 2, Qt::AlignCenter);
        connect(poName, &NCommon::CClickableLineEdit::clicked, m_poNameMapper, qOverload<>(&QSignalMapper::map));
        connect(poAverage, &QCheckBox::stateChanged, m_poCheckMapper, qOverload<>(&QSignalMapper::map));
        m_poNameMapper->setMapping(poName, i);
        m_poCheckMapper->setMapping(poAverage, i);
        m_apNames << poName;
        m_apAverage << poAverage;
    }
    poGrid->addItem(new QSpacerItem(50, 50, QSizePolicy::MinimumExpanding, QSizePolicy::Expanding), iGroups + 1, 0, 1,
                    2);
    connect(m_poNameMapper, &QSignalMapper::mappedInt, this, &CVarnotekGroupNames::onEditLine);
    connect(m_poCheckMapper, &QSignalMapper::mappedInt, this, &CVarnotekGroupNames::onCheckbox);
}

CVarnotekGroupNames::~CVarnotekGroupNames() = default;

// Unlike the channel fields, a cancel returns here before anything is written, and just the one
// group's name is passed on, cut to 11 characters.
void CVarnotekGroupNames::onEditLine(int a_iLineNum)
{
    if (m_poVarnotek == nullptr || a_iLineNum < 0 || a_iLineNum >= m_apNames.size())
        return;
    NCommon::CKeyboard oKeyboard(nullptr, m_apNames[a_iLineNum]->text(), 11);
    if (oKeyboard.exec() != QDialog::Accepted)
        return;
    m_apNames[a_iLineNum]->setText(oKeyboard.getText().left(11));
    m_poVarnotek->setGroupName(a_iLineNum, m_apNames[a_iLineNum]->text());
    reportSave(m_poVarnotek->saveConfiguration());
}

// The mapper delivers the row but not the new state, so that is read from the box itself.
void CVarnotekGroupNames::onCheckbox(int a_iLineNum)
{
    if (m_poVarnotek == nullptr || a_iLineNum < 0 || a_iLineNum >= m_apAverage.size())
        return;
    m_poVarnotek->setGroupAverageShown(a_iLineNum, m_apAverage[a_iLineNum]->isChecked());
    reportSave(m_poVarnotek->saveConfiguration());
}

} // namespace NVarnotek
