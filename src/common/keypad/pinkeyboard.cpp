/*
 * Asks for a PIN on a numeric keypad, either an existing one, optionally after a waiting time, or
 * a new one typed twice. getPin and getNewPin build the dialog on the stack, run exec() and read
 * the lines once it is accepted. The digit, clear and backspace keys share evaluateClick, which
 * edits the line m_poCurrentLine points to and enables OK by the text length. While m_oTimer runs,
 * the first line shows a countdown and the keys do nothing; evDelay then turns it into a PIN line.
 * For a new PIN, accept_first moves the input to the second line.
 */
#include "pinkeyboard.h"

#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"

#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

namespace NCommon {

namespace {

const char* const g_pcKEY_STYLE = "min-width:70px; min-height: 50px;";
const char* const g_pcWIDE_STYLE = "min-width:120px; min-height: 50px;";
// Delays up to this many milliseconds are skipped, and the line takes input at once.
constexpr int g_iNO_WAIT_MAX_MS = 900;
// Shared by all PIN keyboards and read when one is built, so a change does not reach a countdown
// already running.
int g_iTickMs = 1000;

QLineEdit* newPinLine(QWidget* a_poParent, const char* a_pcName, QSizePolicy::Policy a_eHorizontal)
{
    QLineEdit* poLine = new QLineEdit(a_poParent);
    poLine->setObjectName(QLatin1String(a_pcName));
    poLine->setStyleSheet(QStringLiteral("font: bold normal 15pt;"));
    poLine->setMinimumSize(70, 50);
    poLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    poLine->setSizePolicy(a_eHorizontal, QSizePolicy::MinimumExpanding);
    return poLine;
}

} // namespace

// Changes how long one countdown step lasts, not the number of steps or the text shown. Zero or a
// negative value restores 1000 ms.
void CPinKeyboard::setTickInterval(int a_iMs)
{
    g_iTickMs = a_iMs > 0 ? a_iMs : 1000;
}

// Formats as two-digit minutes and seconds: 125 gives 2 minutes and 5 seconds, so "02:05".
QString CPinKeyboard::waitText(int a_iSeconds)
{
    const int iMinutes = (a_iSeconds / 60) % 60;
    const int iSeconds = a_iSeconds % 60;
    return QStringLiteral("%1:%2").arg(iMinutes, 2, 10, QLatin1Char('0')).arg(iSeconds, 2, 10, QLatin1Char('0'));
}

CPinKeyboard::CPinKeyboard(int a_iMode, const QString& a_oTitle, int a_iPinLength, int a_iDelayMs)
    : QDialog(nullptr), m_iMode(a_iMode), m_iPinLength(a_iPinLength)
{
    initKeyboardIcons();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(keyboardStyleSheet(QStringLiteral("QPushButton { font: 20pt; }\n"
                       "QPushButton#btnClear, QPushButton#btnOk, QPushButton#btnCancel { font: 14pt; }\n")));

    m_poGrid = new QGridLayout(this);
    m_poFirstLine = newPinLine(this, "txtPin", QSizePolicy::Expanding);
    m_poGrid->addWidget(m_poFirstLine, 0, 0, 1, 3, Qt::AlignHCenter);
    m_poCurrentLine = m_poFirstLine;
    if (m_iMode == eMODE_NEW) {
        m_poSecondLine = newPinLine(this, "txtPinRepeat", QSizePolicy::Preferred);
        // Stays locked until accept_first hands the input over, so the repeat cannot be typed
        // first.
        m_poSecondLine->setEnabled(false);
        m_poGrid->addWidget(m_poSecondLine, 1, 0, 1, 3, Qt::AlignHCenter);
    }

    QString oTitle = a_oTitle;
    if (m_iMode == eMODE_NEW) {
        if (oTitle.isEmpty())
            oTitle = tr("Change PIN");
        armLine(m_poFirstLine);
        armLine(m_poSecondLine);
        m_poFirstLine->setPlaceholderText(tr("Enter new PIN"));
        m_poSecondLine->setPlaceholderText(tr("Confirm new PIN"));
    } else {
        if (oTitle.isEmpty())
            oTitle = tr("Enter PIN");
        m_poFirstLine->setPlaceholderText(tr("Enter PIN"));
        // The wait in whole seconds is rounded up from a remainder of 400 ms: 2399 gives 2999 /
        // 1000 = 2, while 2400 gives 3000 / 1000 = 3. The smallest delay that gets here, 901,
        // gives 1, so the countdown never starts at 0.
        if (a_iDelayMs > g_iNO_WAIT_MAX_MS) {
            // Unsigned arithmetic: no delay up to the largest int overflows.
            m_iCountdown = static_cast<int>((static_cast<std::uint32_t>(a_iDelayMs) + 600u) / 1000u);
            m_oTimer.setInterval(g_iTickMs);
            m_oTimer.setSingleShot(false);
            connect(&m_oTimer, &QTimer::timeout, this, &CPinKeyboard::evDelay);
            m_oTimer.start();
            // The line is not armed yet: password echo would mask the countdown text and the PIN's
            // maximum length would cut it.
            m_poFirstLine->setEchoMode(QLineEdit::Normal);
            m_poFirstLine->setText(tr("Wait ") + waitText(m_iCountdown));
        } else {
            armLine(m_poFirstLine);
        }
    }
    setWindowTitle(oTitle);

    // First keypad row, below one or two PIN lines.
    const int iBase = (m_iMode == eMODE_NEW) ? 2 : 1;
    static const char* const s_apcDigitNames[] = {"btnNum0", "btnNum1", "btnNum2", "btnNum3", "btnNum4",
                                                  "btnNum5", "btnNum6", "btnNum7", "btnNum8", "btnNum9"};
    // Fills three rows of three from the top left: 5 lands in row iBase + 1, column 1, and 9 in
    // row iBase + 2, column 2.
    for (int iDigit = 1; iDigit <= 9; ++iDigit)
        addKey(QString::number(iDigit), s_apcDigitNames[iDigit], iBase + (iDigit - 1) / 3, (iDigit - 1) % 3);
    m_poClear = addKey(tr("Clear"), "btnClear", iBase + 3, 0);
    addKey(QStringLiteral("0"), s_apcDigitNames[0], iBase + 3, 1);
    m_poBackspace = addKey(QString(), "btnBackspace", iBase + 3, 2);
    m_poBackspace->setIcon(QIcon(QStringLiteral(":/png/backspace")));
    m_poBackspace->setIconSize(QSize(48, 48));
    // Has to run before OK and Cancel are created. findChildren would return them too, and
    // evaluateClick would then insert the first letter of their labels into the PIN.
    for (QPushButton* poKey : findChildren<QPushButton*>())
        connect(poKey, &QPushButton::clicked, this, &CPinKeyboard::evaluateClick);

    m_poOk = new QPushButton(tr("OK"), this);
    m_poOk->setObjectName(QStringLiteral("btnOk"));
    m_poOk->setFocusPolicy(Qt::NoFocus);
    m_poOk->setStyleSheet(QLatin1String(g_pcKEY_STYLE));
    m_poOk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    m_poGrid->addWidget(m_poOk, iBase + 4, 0);
    QPushButton* poCancel = new QPushButton(tr("Cancel"), this);
    poCancel->setObjectName(QStringLiteral("btnCancel"));
    poCancel->setFocusPolicy(Qt::NoFocus);
    poCancel->setStyleSheet(QLatin1String(g_pcWIDE_STYLE));
    poCancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    m_poGrid->addWidget(poCancel, iBase + 4, 1, 1, 2);

    // For a new PIN the first OK only ends the first entry; accept_first then rewires the button
    // to accept the dialog.
    if (m_iMode == eMODE_NEW)
        connect(m_poOk, &QPushButton::clicked, this, &CPinKeyboard::accept_first);
    else
        connect(m_poOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(poCancel, &QPushButton::clicked, this, &QDialog::reject);

    // OK would hand the countdown text to the caller as a PIN.
    m_poOk->setEnabled(!m_oTimer.isActive());
}

CPinKeyboard::~CPinKeyboard() = default;

int CPinKeyboard::exec()
{
    int iResult = QDialog::Rejected;
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

// Makes a line ready for PIN input: masked, and limited to the PIN length. A negative length is
// treated as 0, which lets nothing be typed.
void CPinKeyboard::armLine(QLineEdit* a_poLine)
{
    a_poLine->setEchoMode(QLineEdit::Password);
    a_poLine->setMaxLength(m_iPinLength > 0 ? m_iPinLength : 0);
}

QPushButton* CPinKeyboard::addKey(const QString& a_oText, const char* a_pcName, int a_iRow, int a_iColumn)
{
    QPushButton* poKey = new QPushButton(a_oText, this);
    poKey->setObjectName(QLatin1String(a_pcName));
    poKey->setFocusPolicy(Qt::NoFocus);
    poKey->setStyleSheet(QLatin1String(g_pcKEY_STYLE));
    poKey->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_poGrid->addWidget(poKey, a_iRow, a_iColumn);
    return poKey;
}

QString CPinKeyboard::pinText() const
{
    return m_poFirstLine->text();
}

QString CPinKeyboard::secondText() const
{
    return m_poSecondLine ? m_poSecondLine->text() : QString();
}

void CPinKeyboard::evaluateClick()
{
    QPushButton* poKey = qobject_cast<QPushButton*>(sender());
    // During the wait the line holds the countdown text, which a key must not edit.
    if (!poKey || m_oTimer.isActive())
        return;

    // Backspace and Clear are told by pointer first, since Clear has a label whose first letter
    // would otherwise be inserted.
    if (poKey == m_poBackspace)
        m_poCurrentLine->backspace();
    else if (poKey == m_poClear)
        m_poCurrentLine->clear();
    else if (!poKey->text().isEmpty())
        m_poCurrentLine->insert(poKey->text().left(1));

    // OK needs the exact length: with a length of 4 the fourth digit enables it, and a backspace
    // disables it again.
    m_poOk->setEnabled(m_poCurrentLine->text().length() == m_iPinLength);
}

void CPinKeyboard::evDelay()
{
    // Counts timer ticks, not measured time. A countdown of 3 shows 2, then 1, and the third tick
    // opens the line for input.
    --m_iCountdown;
    if (m_iCountdown <= 0) {
        m_iCountdown = 0;
        m_oTimer.stop();
        // Cleared before arming, because the maximum length would only shorten the countdown text
        // and leave its start behind as PIN input.
        m_poFirstLine->clear();
        armLine(m_poFirstLine);
        m_poOk->setEnabled(true);
    } else {
        m_poFirstLine->setText(tr("Wait ") + waitText(m_iCountdown));
    }
}

void CPinKeyboard::accept_first()
{
    // The old connection has to go, or the next OK would run this step again besides accepting the
    // dialog. The click being handled does not accept yet, as Qt does not call a slot connected
    // during the same emission.
    disconnect(m_poOk, &QPushButton::clicked, this, &CPinKeyboard::accept_first);
    connect(m_poOk, &QPushButton::clicked, this, &QDialog::accept);
    m_poCurrentLine = m_poSecondLine;
    m_poFirstLine->setEnabled(false);
    m_poSecondLine->setEnabled(true);
}

// Blocks until the dialog closes. Anything but acceptance gives a null string.
QString CPinKeyboard::getPin(const QString& a_oTitle, int a_iPinLength, int a_iDelayMs)
{
    CPinKeyboard oKeyboard(eMODE_ENTER, a_oTitle, a_iPinLength, a_iDelayMs);
    if (oKeyboard.exec() != QDialog::Accepted)
        return QString();
    return oKeyboard.pinText();
}

QString CPinKeyboard::getNewPin(int a_iPinLength)
{
    CPinKeyboard oKeyboard(eMODE_NEW, QString(), a_iPinLength, 0);
    if (oKeyboard.exec() != QDialog::Accepted)
        return QString();
    // The two entries are compared only after the dialog has closed. A mismatch returns the same
    // null string as a cancel, so the caller cannot tell them apart.
    if (oKeyboard.pinText() != oKeyboard.secondText())
        return QString();
    return oKeyboard.pinText();
}

} // namespace NCommon
