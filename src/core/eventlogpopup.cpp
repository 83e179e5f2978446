/*
 * Lets the user edit a filter that belongs to the caller and must outlive the dialog. The
 * constructor turns the filter into buttons and tick boxes, and accept turns their state back into
 * the filter. Both Ok and Clear end with the Accepted result, which tells the caller to apply the
 * filter again; Cancel writes nothing back.
 */
#include "eventlogpopup.h"

#include "common/keypad/dialoghook.h"
#include "config/systemconfiguration.h"
#include "core/eventlogfilter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace NCore {

namespace {
constexpr int g_iBUTTON_HEIGHT = 40;
constexpr int g_iNODE_ROWS = 6;
}

CEventLogPopup::CEventLogPopup(TEventLogFilter* a_poFilter, QWidget* a_poParent)
    : QDialog(a_poParent), m_poFilter(a_poFilter), m_poTimeGroup(new QButtonGroup(this))
{
    // With only the title hint given, the window gets no close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowTitle(tr("Event Log Settings"));
    // The choices sit on the group boxes' ground, so they stay readable in both modes. Every choice is a
    // fingertip high and every time button shows its round mark, chosen or not.
    setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet()
                  + QStringLiteral(
                      "QRadioButton, QCheckBox { background-color: transparent; spacing: 12px; }\n"
                      "QRadioButton { min-height: 44px; }\n"
                      "QCheckBox { min-height: 48px; }\n"
                      "QRadioButton::indicator { border: 2px solid rgb(60, 60, 60); border-radius: 15px; "
                      "background-color: rgb(255, 255, 255); }\n"
                      "QRadioButton::indicator:checked { background-color: qradialgradient(cx:0.5, cy:0.5, "
                      "radius:0.5, fx:0.5, fy:0.5, stop:0 rgb(0, 84, 150), stop:0.55 rgb(0, 84, 150), "
                      "stop:0.62 rgb(255, 255, 255), stop:1 rgb(255, 255, 255)); }\n"
                      "QPushButton { min-height: 42px; min-width: 90px; }\n"));

    QVBoxLayout* poLayout = new QVBoxLayout(this);
    QHBoxLayout* poBoxes = new QHBoxLayout();
    poLayout->addLayout(poBoxes);

    QGroupBox* poTime = new QGroupBox(tr("Time"), this);
    QVBoxLayout* poTimeLayout = new QVBoxLayout(poTime);
    poTimeLayout->setContentsMargins(5, 25, 5, 5);
    poTimeLayout->setSpacing(8);
    const QStringList oTexts{tr("All"), tr("last Hour"), tr("last 24h"), tr("last 48h")};
    // The position in the list is the button's id and is stored as the time window, so the order
    // must follow ETimeWindow: "last 48h" at position 3 is eWINDOW_TWO_DAYS.
    for (int iId = 0; iId < oTexts.size(); ++iId) {
        QRadioButton* poButton = new QRadioButton(oTexts.at(iId), poTime);
        m_poTimeGroup->addButton(poButton, iId);
        poTimeLayout->addWidget(poButton);
    }
    // The marker choice is offered only when there is a time to show; its label gives the time of
    // day without the date.
    if (m_poFilter->m_oMarkerTime.isValid()) {
        QRadioButton* poButton =
            new QRadioButton(m_poFilter->m_oMarkerTime.time().toString(Qt::TextDate), poTime);
        m_poTimeGroup->addButton(poButton, TEventLogFilter::eWINDOW_MARKER);
        poTimeLayout->addWidget(poButton);
    }
    poTimeLayout->addStretch(1);
    // The group returns null for an id that has no button, such as the marker window without a
    // valid marker time. Nothing is checked then.
    if (QAbstractButton* poChosen = m_poTimeGroup->button(m_poFilter->m_i32TimeWindow))
        poChosen->setChecked(true);
    poBoxes->addWidget(poTime);

    QGroupBox* poNodes = new QGroupBox(tr("Node ID"), this);
    poNodes->setMinimumWidth(110);
    // Node boxes fill columns of a few rows each, so that many nodes still fit the 480 px screen.
    QGridLayout* poNodeLayout = new QGridLayout(poNodes);
    poNodeLayout->setContentsMargins(15, 25, 5, 5);
    // This sorts the filter's own list, not a copy. The filter only searches it, so the order does
    // not affect matching.
    std::sort(m_poFilter->m_oKnownNodes.begin(), m_poFilter->m_oKnownNodes.end());
    for (const TUint16 u16Node : m_poFilter->m_oKnownNodes) {
        QCheckBox* poBox = new QCheckBox(QString::number(u16Node), poNodes);
        // The number travels with the box as a property, and accept reads it back from there
        // rather than from the label.
        poBox->setProperty("nodeId", u16Node);
        poBox->setChecked(m_poFilter->m_oSelectedNodes.contains(u16Node));
        // The count before appending is this box's index. Boxes run down a column first: index 7
        // lands in row 1 of column 1.
        const int iIndex = m_oNodeBoxes.size();
        poNodeLayout->addWidget(poBox, iIndex % g_iNODE_ROWS, iIndex / g_iNODE_ROWS);
        m_oNodeBoxes.append(poBox);
    }
    // The row below the last possible box takes the spare height, so short columns stay at the
    // top.
    poNodeLayout->setRowStretch(g_iNODE_ROWS, 1);
    poBoxes->addWidget(poNodes);

    QHBoxLayout* poButtons = new QHBoxLayout();
    QPushButton* poCancel = new QPushButton(tr("Cancel"), this);
    QPushButton* poClear = new QPushButton(tr("Clear"), this);
    QPushButton* poOk = new QPushButton(tr("Ok"), this);
    poCancel->setObjectName(QStringLiteral("btnCancel"));
    poClear->setObjectName(QStringLiteral("btnClear"));
    poOk->setObjectName(QStringLiteral("btnOk"));
    for (QPushButton* poButton : {poCancel, poClear, poOk}) {
        poButton->setMinimumHeight(g_iBUTTON_HEIGHT);
        // Keeps the Enter key from pressing one of these buttons by itself.
        poButton->setAutoDefault(false);
        poButtons->addWidget(poButton);
    }
    poLayout->addLayout(poButtons);

    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(poClear, &QPushButton::clicked, this, &CEventLogPopup::clear);
    connect(poOk, &QPushButton::clicked, this, &CEventLogPopup::accept);
}

CEventLogPopup::~CEventLogPopup() = default;

int CEventLogPopup::exec()
{
    // Preset so that a hook which answers without setting a result counts as Cancel.
    int iResult = QDialog::Rejected;
    if (NCommon::CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

void CEventLogPopup::accept()
{
    const int iChecked = m_poTimeGroup->checkedId();
    // checkedId is -1 when no button is checked, which is stored as no time limit.
    m_poFilter->m_i32TimeWindow = iChecked >= 0 ? iChecked : TEventLogFilter::eWINDOW_ALL;
    // No ticked box leaves the selection empty, and that means every node. Ticking all boxes is
    // different: a node that first appears later is then hidden.
    m_poFilter->m_oSelectedNodes.clear();
    for (const QCheckBox* poBox : m_oNodeBoxes) {
        if (poBox->isChecked())
            m_poFilter->m_oSelectedNodes.append(static_cast<TUint16>(poBox->property("nodeId").toUInt()));
    }
    QDialog::accept();
}

void CEventLogPopup::clear()
{
    m_poFilter->clear();
    // The base class is called directly, because this class's own accept would write the still
    // ticked choices back over the cleared filter.
    QDialog::accept();
}

} // namespace NCore
