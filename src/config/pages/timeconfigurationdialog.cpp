/*
 * Edits the local date and time in five entries and writes the result to the clocks. The
 * constructor fills the entries from the current clock and ties their changes to the global timer
 * reset and, for all but the year, to a slot that wraps the value. OK reads the entries, locks the
 * form through setSetting and starts the clock commands in a background call. The handler of its
 * answer logs the change, warns when the hardware clock did not follow, and closes the dialog.
 * That handler can outlive the dialog, so it reaches it through a guarded pointer.
 */
#include "timeconfigurationdialog.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/base/logfile.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/messagebox.h"
#include "config/model/processhandler.h"
#include "config/pages/configlogbook.h"
#include "config/pages/setupstyle.h"
#include "config/systemconfiguration.h"
#include "platform/backgroundcall.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Puts an expanding spacer above the button row. The dialog later inserts its entries ahead of
// that spacer, so they stay at the top and the buttons at the bottom.
void Ui_CTimeDialog::setupUi(QDialog* a_poDialog)
{
    a_poDialog->setObjectName(QStringLiteral("CTimeDialog"));
    a_poDialog->setWindowModality(Qt::ApplicationModal);
    a_poDialog->resize(608, 304);
    QFont oFont = a_poDialog->font();
    oFont.setPointSize(20);
    a_poDialog->setFont(oFont);
    a_poDialog->setLocale(QLocale::c());
    verticalLayout = new QVBoxLayout(a_poDialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The expanding spacer is the first item of the row and pushes both buttons to the right.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    btnAccept = new QPushButton(a_poDialog);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnCancel = new QPushButton(a_poDialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* poButton : {btnAccept, btnCancel}) {
        poButton->setMinimumSize(120, 40);
        poButton->setFont(oFont);
        horizontalLayout->addWidget(poButton);
    }
    verticalLayout->addLayout(horizontalLayout);
    // Sets the button texts, so both buttons have to exist by now.
    retranslateUi(a_poDialog);
    QObject::connect(btnCancel, &QPushButton::clicked, a_poDialog, &QDialog::close);
}

void Ui_CTimeDialog::retranslateUi(QDialog* a_poDialog)
{
    a_poDialog->setWindowTitle(QCoreApplication::translate("CTimeDialog", "Time Settings"));
    btnAccept->setText(QCoreApplication::translate("CTimeDialog", "OK"));
    btnCancel->setText(QCoreApplication::translate("CTimeDialog", "Cancel"));
}

namespace NConfig {

namespace {
// Out of range by one step: the value at the other end.
void wrap(NCommon::CLcdToolbuttonSpinbox* a_poEntry, int a_iMin, int a_iMax)
{
    // An entry has to report the step past its end for this to work: month 13 becomes 1, month 0
    // becomes 12. Should setValue report a change again, the second pass finds a value in range
    // and stops.
    const int iValue = a_poEntry->intValue();
    if (iValue > a_iMax)
        a_poEntry->setValue(a_iMin);
    else if (iValue < a_iMin)
        a_poEntry->setValue(a_iMax);
}
} // namespace

CTimeConfigurationDialog::CTimeConfigurationDialog(QWidget* a_poParent)
    : QDialog(a_poParent)
{
    m_oUi.setupUi(this);
    // Closing deletes the dialog, so it has to be created with new, and a caller must not use its
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    setStyleSheet(setupStyleSheet());

    // One reading serves all five entries. Separate readings could fall on both sides of midnight
    // and mix two days.
    const QDateTime oNow = NPlatform::currentClock().currentDateTime();
    // The formatted text is turned back into a number. "h" without an AM/PM marker counts from 0
    // to 23, which is the range onHour keeps.
    auto makeEntry = [this, &oNow](const char* a_pcFormat, int a_iDigits, const QString& a_oTitle) {
        auto* poEntry = new NCommon::CLcdToolbuttonSpinbox(0x41, oNow.toString(QLatin1String(a_pcFormat)).toInt(),
                                                           this, a_iDigits, a_oTitle);
        poEntry->setStretch(0, 1);
        poEntry->setStretch(1, 2);
        return poEntry;
    };
    m_poYear = makeEntry("yyyy", 4, tr("Year"));
    m_poMonth = makeEntry("M", 2, tr("Month"));
    m_poDay = makeEntry("d", 2, tr("Day"));
    m_poHour = makeEntry("h", 2, tr("Hour"));
    m_poMinute = makeEntry("m", 2, tr("Minute"));
    int iPosition = 0;
    for (NCommon::CLcdToolbuttonSpinbox* poEntry : {m_poYear, m_poMonth, m_poDay, m_poHour, m_poMinute}) {
        // Positions 0 to 4 go in front of what setupUi added, so the spacer moves to 5 and the
        // button row to 6.
        m_oUi.verticalLayout->insertWidget(iPosition++, poEntry);
        connect(poEntry, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this,
                &CTimeConfigurationDialog::resetGlobalTimer);
    }
    // Slots run in the order of their connection: OK first starts the clock commands, then resets
    // the timer.
    connect(m_oUi.btnAccept, &QPushButton::clicked, this, &CTimeConfigurationDialog::onAccept);
    connect(m_oUi.btnAccept, &QPushButton::clicked, this, &CTimeConfigurationDialog::resetGlobalTimer);
    // setupUi has already connected Cancel to close. The deletion on close is deferred to the
    // event loop, so this slot still finds a living dialog.
    connect(m_oUi.btnCancel, &QPushButton::clicked, this, &CTimeConfigurationDialog::resetGlobalTimer);
    connect(m_poMonth, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this, &CTimeConfigurationDialog::onMonth);
    connect(m_poDay, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this, &CTimeConfigurationDialog::onDay);
    connect(m_poHour, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this, &CTimeConfigurationDialog::onHour);
    connect(m_poMinute, &NCommon::CLcdToolbuttonSpinbox::evValueChanged, this, &CTimeConfigurationDialog::onMinute);
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, this, &QDialog::close);
}

CTimeConfigurationDialog::~CTimeConfigurationDialog() = default;

void CTimeConfigurationDialog::onAccept()
{
    // The slot is public and can be called while the button is disabled. Without this test a
    // second call would start the commands twice.
    if (m_bSetting)
        return;
    const QDateTime oNew(QDate(int(quint16(m_poYear->intValue())), int(quint8(m_poMonth->intValue())),
                               int(quint8(m_poDay->intValue()))),
                         QTime(int(quint8(m_poHour->intValue())), int(quint8(m_poMinute->intValue())), 0, 0),
                         Qt::LocalTime);
    // The old time has to be read before the commands start, because the log text needs the clock
    // as it was.
    const QDateTime oOld = NPlatform::currentClock().currentDateTime();
    setSetting(true);
    // The clock commands run beside the GUI thread. The change is recorded even when the dialog has gone meanwhile,
    // so the answer goes to the application, and the dialog finishes only while it is still there.
    QPointer<CTimeConfigurationDialog> poThis(this);
    // The work function holds just a copy of the new time, so it touches no widget from the other
    // thread.
    NPlatform::CBackgroundCall::run(
        QCoreApplication::instance(), [oNew]() { return CProcessHandler::setSystemTime(oNew); },
        [poThis, oOld, oNew](CProcessHandler::ESetTime a_eResult) {
            if (a_eResult == CProcessHandler::eTIME_NOT_SET) {
                // Nothing has changed, so nothing is logged. The unlocked form lets the user try
                // again.
                if (poThis)
                    poThis->setSetting(false);
                return;
            }
            // The system clock has moved: that is recorded whether or not the hardware clock followed.
            const QString oText = tr("Time/date changed from %1 to %2.")
                                      .arg(oOld.toString(Qt::TextDate), oNew.toString(Qt::TextDate));
            NCommon::NLog::CLogFile::instance()->Log(oText, eDeviceType_HMI, 0);
            logToAllLogbooks(oText);
            if (a_eResult == CProcessHandler::eTIME_SET_HWCLOCK_FAILED)
                CMessageBox::warning(tr("The hardware clock could not be set. The time is lost at the next start."));
            // Tested again at this point, since the dialog may have gone during the steps above.
            if (poThis) {
                poThis->setSetting(false);
                // Sent before the close, so that receivers still find the dialog open.
                emit poThis->evTimeUpdated();
                poThis->close();
            }
        });
}

// Locks or unlocks OK and the entries together with the flag. Cancel stays usable, so the dialog
// can be closed while the commands run; that does not stop them.
void CTimeConfigurationDialog::setSetting(bool a_bSetting)
{
    m_bSetting = a_bSetting;
    m_oUi.btnAccept->setEnabled(!a_bSetting);
    for (NCommon::CLcdToolbuttonSpinbox* poEntry : {m_poYear, m_poMonth, m_poDay, m_poHour, m_poMinute})
        poEntry->setEnabled(!a_bSetting);
}

void CTimeConfigurationDialog::resetGlobalTimer()
{
    NAccess::CGlobalTimer::getInstance()->resetGlobalTimer();
}

void CTimeConfigurationDialog::onMonth()
{
    wrap(m_poMonth, 1, 12);
}

void CTimeConfigurationDialog::onDay()
{
    wrap(m_poDay, 1, 31);
}

// Stepping up from 23 reports 24, which becomes 0; stepping down from 0 reports -1, which becomes
// 23.
void CTimeConfigurationDialog::onHour()
{
    wrap(m_poHour, 0, 23);
}

void CTimeConfigurationDialog::onMinute()
{
    wrap(m_poMinute, 0, 59);
}

} // namespace NConfig
