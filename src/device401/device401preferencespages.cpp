/*
 * Builds a scrollable grid with one row per channel of a device, each row holding a combo box for
 * the channel's function. The base class does all the work: it picks the channel count for its
 * kind, creates the rows and hands each box to a CFunctionSelection, which fills it and reacts to
 * changes. The four derived pages differ only in the kind and headline they pass on.
 */
#include "device401preferencespages.h"

#include "functionselection.h"

#include "communication/CANopen/io/profile401.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>

namespace NDevice401 {

using NCommunication::NCANopen::CProfile401;

CDevice401FunctionPage::CDevice401FunctionPage(CProfile401* a_poHandler, QWidget* a_poParent, int a_iKind,
                                               const QString& a_oHeadline)
    : NCommon::CBasePage(a_poParent, false, 1)
    , m_poHandler(a_poHandler)
    // A member of the page in effect: it goes (and writes the file) when the page goes.
    , m_poSelection(new CFunctionSelection(a_iKind, a_poHandler))
{
    setHeadline(a_oHeadline);
    // Only analog channels have a type to show, which gives their grid one more column.
    const bool bAnalog = a_iKind == CProfile401::eKind_AnalogIn || a_iKind == CProfile401::eKind_AnalogOut;
    auto* poScroll = new QScrollArea;
    poScroll->setFrameShape(QFrame::NoFrame);
    poScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    poScroll->setWidgetResizable(true);
    auto* poBox = new QGroupBox;
    auto* poGrid = new QGridLayout(poBox);
    poGrid->setSpacing(15);
    int iColumn = 0;
    poGrid->addWidget(new QLabel(tr("Channel")), 0, iColumn++, Qt::AlignHCenter);
    if (bAnalog)
        poGrid->addWidget(new QLabel(tr("Type")), 0, iColumn++);
    // Taken from the running column number because the Type column may be absent: the function
    // boxes land in column 2 on analog pages and in column 1 on digital ones.
    const int iFunctionColumn = iColumn;
    poGrid->addWidget(new QLabel(tr("Function")), 0, iColumn++);
    poGrid->addItem(new QSpacerItem(200, 50, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, iColumn);
    poGrid->setColumnStretch(iFunctionColumn, 1);

    // Without a handler the count stays 0, and the page shows the headings only.
    int iCount = 0;
    if (a_poHandler != nullptr) {
        const auto& roCounts = a_poHandler->getChannelCounts();
        const int aiCounts[4] = {roCounts.m_u8DigitalInputs, roCounts.m_u8DigitalOutputs, roCounts.m_u8AnalogInputs,
                                 roCounts.m_u8AnalogOutputs};
        // Kinds count from 1 and the array from 0, so kind 3 reads aiCounts[2], the analog inputs.
        // The bound keeps any other kind inside the array: 5 is read as 4.
        iCount = aiCounts[qBound(1, a_iKind, 4) - 1];
    }
    // Row 0 holds the headings, so channel index 0 goes to row 1 and is labelled 1.
    for (int i = 0; i < iCount; ++i) {
        poGrid->addWidget(new QLabel(QString::number(i + 1)), i + 1, 0, Qt::AlignHCenter);
        if (bAnalog)
            poGrid->addWidget(new QLabel(a_iKind == CProfile401::eKind_AnalogIn
                                             ? a_poHandler->getAnalogInputType(TUint8(i))
                                             : a_poHandler->getAnalogOutputType(TUint8(i))),
                              i + 1, 1);
        auto* poCombo = new QComboBox;
        poCombo->setMinimumHeight(48);
        poGrid->addWidget(poCombo, i + 1, iFunctionColumn);
        // The selection numbers channels by the order of these calls, so the boxes must be added
        // in ascending channel order.
        m_poSelection->addComboBox(poCombo);
    }
    // An expanding spacer below the last channel takes up the spare height and keeps the rows
    // together at the top.
    poGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), iCount + 1, 0);
    poScroll->setWidget(poBox);
    addPageWidget(poScroll);
}

// The selection has no QObject parent and must be deleted here. This runs before the widget base
// class destroys its children, so the combo boxes still exist at that point.
CDevice401FunctionPage::~CDevice401FunctionPage()
{
    delete m_poSelection;
}

CDevice401DigitalInputsPreferencesPage::CDevice401DigitalInputsPreferencesPage(CProfile401* a_poHandler,
                                                                               QWidget* a_poParent)
    : CDevice401FunctionPage(a_poHandler, a_poParent, CProfile401::eKind_DigitalIn, tr("Digital Inputs"))
{
}

CDevice401DigitalOutputsPreferencesPage::CDevice401DigitalOutputsPreferencesPage(CProfile401* a_poHandler,
                                                                                 QWidget* a_poParent)
    : CDevice401FunctionPage(a_poHandler, a_poParent, CProfile401::eKind_DigitalOut, tr("Digital Outputs"))
{
}

CDevice401AnalogInputsPreferencesPage::CDevice401AnalogInputsPreferencesPage(CProfile401* a_poHandler,
                                                                             QWidget* a_poParent)
    : CDevice401FunctionPage(a_poHandler, a_poParent, CProfile401::eKind_AnalogIn, tr("Analog Inputs"))
{
}

CDevice401AnalogOutputsPreferencesPage::CDevice401AnalogOutputsPreferencesPage(CProfile401* a_poHandler,
                                                                               QWidget* a_poParent)
    : CDevice401FunctionPage(a_poHandler, a_poParent, CProfile401::eKind_AnalogOut, tr("Analog Outputs"))
{
}

} // namespace NDevice401
