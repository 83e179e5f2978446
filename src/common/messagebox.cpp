/*
 * Shows modal message boxes and paints a spinning busy sign. Each box function creates a
 * QMessageBox on the stack, passes it through prepare() for flags and style sheet, fills in its
 * texts and hands it to run(), which wires the automatic close and returns once the box is
 * answered. Questions go through yesNo(), which reads the clicked button after run(). The hook and
 * the time scale are file-wide state that run() consults for each box. CShowStatus_X is
 * independent of the boxes: a timer steps its phase, and paintEvent() draws three wedges from that
 * phase.
 */
#include "messagebox.h"

#include "access/level/accesslevel.h"
#include "common/keypad/decision.h"
#include "common/keypad/steprepeat.h"
#include "config/systemconfiguration.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Stays in force until setHook() is called again; while it is empty, run() goes straight to the
// modal loop.
CMessageBox::THook g_oHook;
double g_dTimeScale = 1.0;

// CustomizeWindowHint drops the default title bar buttons, so only the title itself is asked for.
constexpr Qt::WindowFlags g_eBOX_FLAGS =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint;

// Both strerror_r flavours: the GNU one returns the text, the POSIX one fills the buffer.
[[maybe_unused]] const char* errorText(int a_iResult, const char* a_pcBuffer)
{
    // The buffer holds the text only when the call reports success with 0.
    return a_iResult == 0 ? a_pcBuffer : "Unknown error";
}
// The return type of strerror_r selects the overload at compile time, which leaves the other one
// unused.
[[maybe_unused]] const char* errorText(const char* a_pcResult, const char*)
{
    return a_pcResult;
}

void describe(QMessageBox& a_roBox, const QString& a_oText, const QString& a_oTitle, QMessageBox::Icon a_eIcon)
{
    a_roBox.setText(a_oText);
    a_roBox.setWindowTitle(a_oTitle);
    a_roBox.setIcon(a_eIcon);
}

} // namespace

void CMessageBox::setHook(THook a_oHook)
{
    g_oHook = std::move(a_oHook);
}

void CMessageBox::setTimeScale(double a_dScale)
{
    // Zero, negative values and NaN all fail the comparison and fall back to 1.0.
    g_dTimeScale = a_dScale > 0.0 ? a_dScale : 1.0;
}

int CMessageBox::informationTimeout(int a_iTimeoutMs)
{
    // Up to 500 ms means no automatic close; above that the time is kept between 1 and 60 s, so
    // 501 becomes 1000 and 70000 becomes 60000.
    return a_iTimeoutMs > 500 ? std::clamp(a_iTimeoutMs, 1000, 60000) : 0;
}

int CMessageBox::notificationTimeout(int a_iTimeoutMs)
{
    // Has a higher threshold and floor than informationTimeout(): 2000 gives 0, 2001 gives 4000.
    return a_iTimeoutMs > 2000 ? std::clamp(a_iTimeoutMs, 4000, 60000) : 0;
}

void CMessageBox::prepare(QMessageBox& a_roBox)
{
    // Replaces the flags the box was constructed with, including those yesNo() passes. Changing
    // flags hides a visible widget, so this has to happen before the box is shown.
    a_roBox.setWindowFlags(g_eBOX_FLAGS);
    a_roBox.setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
}

void CMessageBox::run(QMessageBox& a_roBox, int a_iAutoCloseMs)
{
    // A held step button must not step on behind the box, which takes the finger's release.
    NCommon::CStepRepeat::stopAll();
    // The box is the receiver, so the connection ends with it. Closing a box counts as its escape
    // button: the only button there is, or No beside Yes.
    connect(NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::evAccessLevelReset, &a_roBox,
            &QMessageBox::close);
    // Holds the unscaled time and must be set before the hook is called, which may read it.
    a_roBox.setProperty("autoCloseMs", a_iAutoCloseMs);
    // The OK button the box would add by itself when shown, added now so that every button gets a size a gloved
    // finger hits.
    if (a_roBox.buttons().isEmpty())
        a_roBox.addButton(QMessageBox::Ok);
    for (QAbstractButton* poButton : a_roBox.buttons())
        poButton->setMinimumSize(m_iBUTTON_WIDTH, m_iBUTTON_HEIGHT);
    // Lives on the stack like the box, so a box answered early takes its pending timeout with it.
    QTimer oTimer;
    if (a_iAutoCloseMs > 0) {
        oTimer.setSingleShot(true);
        connect(&oTimer, &QTimer::timeout, &a_roBox, &QMessageBox::close);
        // The cast cuts off fractions: 1000 ms at a scale of 0.0001 would become 0, and the lower
        // bound makes it 1 ms.
        oTimer.start(std::max(1, static_cast<int>(a_iAutoCloseMs * g_dTimeScale)));
    }
    if (g_oHook && g_oHook(a_roBox))
        return;
    a_roBox.exec();
}

void CMessageBox::information(const QString& a_oText, int a_iTimeoutMs)
{
    QMessageBox oBox;
    prepare(oBox);
    describe(oBox, a_oText, tr("Information"), QMessageBox::Information);
    run(oBox, informationTimeout(a_iTimeoutMs));
}

void CMessageBox::notification(const QString& a_oText, int a_iTimeoutMs)
{
    if (!NConfig::CSystemConfiguration::instance()->getPopUps())
        return;
    QMessageBox oBox;
    prepare(oBox);
    describe(oBox, a_oText, tr("Notification"), QMessageBox::Information);
    run(oBox, notificationTimeout(a_iTimeoutMs));
}

void CMessageBox::warning(const QString& a_oText)
{
    QMessageBox oBox;
    prepare(oBox);
    describe(oBox, a_oText, tr("Warning"), QMessageBox::Warning);
    run(oBox, 0);
}

void CMessageBox::error(const QString& a_oText)
{
    QMessageBox oBox;
    prepare(oBox);
    describe(oBox, a_oText, tr("Error"), QMessageBox::Critical);
    run(oBox, 0);
}

void CMessageBox::fileerror(const QString& a_oText)
{
    // Taken before anything else can overwrite it.
    const int iError = errno;
    QMessageBox oBox;
    prepare(oBox);
    describe(oBox, a_oText, tr("Warning"), QMessageBox::Critical);
    char acBuffer[200] = {0};
    // The GNU flavour may return a text outside acBuffer, so only pcText is valid for both
    // flavours.
    const char* pcText = errorText(strerror_r(iError, acBuffer, sizeof(acBuffer)), acBuffer);
    qDebug() << "CMessageBox::fileerror" << iError << pcText;
    oBox.setInformativeText(QString::fromLatin1(pcText));
    run(oBox, 0);
}

bool CMessageBox::question(const QString& a_oText, const QString& a_oInformativeText, const QString& a_oTitle)
{
    return yesNo(a_oText, a_oInformativeText.isEmpty() ? tr("Do you want to continue?") : a_oInformativeText,
                 a_oTitle.isEmpty() ? tr("Question") : a_oTitle, false);
}

bool CMessageBox::confirmation(const QString& a_oText, const QString& a_oInformativeText)
{
    return yesNo(a_oText, a_oInformativeText.isEmpty() ? tr("Do you really want to continue?") : a_oInformativeText,
                 tr("Confirmation"), true);
}

bool CMessageBox::yesNo(const QString& a_oText, const QString& a_oInformativeText, const QString& a_oTitle,
                        bool a_bCritical)
{
    QMessageBox oBox(QMessageBox::Question, a_oTitle, a_oText, QMessageBox::NoButton, nullptr,
                     Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    prepare(oBox);

    // Spread the button row for touch operation.
    const QList<QHBoxLayout*> oRows = oBox.findChildren<QHBoxLayout*>();
    // The row is an internal part of QMessageBox and is found by its type alone; with no match or
    // several, the layout keeps its default spacing.
    if (oRows.size() == 1) {
        oRows.first()->setSpacing(40);
        oRows.first()->setContentsMargins(22, 22, 22, 22);
    }
    if (a_bCritical)
        oBox.setIcon(QMessageBox::Critical);
    oBox.setInformativeText(a_oInformativeText);
    // The buttons must exist before run(), which would otherwise add an OK button.
    oBox.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QAbstractButton* poYes = oBox.button(QMessageBox::Yes);
    poYes->setText(tr("Yes"));
    oBox.button(QMessageBox::No)->setText(tr("No"));
    // Enter on an untouched box therefore answers No.
    oBox.setDefaultButton(QMessageBox::No);

    // The answer belongs to the device session the question opened in: a loss meanwhile makes it no answer.
    NCommon::CDecision::of(oBox);
    run(oBox, m_iQUESTION_TIMEOUT_MS);
    // Only an explicit Yes counts: the timeout and an access-level reset close the box as No, and
    // a Yes is dropped if the decision has ended meanwhile.
    return oBox.clickedButton() == poYes && !NCommon::CDecision::ended(oBox);
}

CShowStatus_X::CShowStatus_X(QWidget* a_poParent) : QWidget(a_poParent), m_poTimer(new QTimer(this))
{
    // Without a background of its own, the widget lets the parent show around the wedges.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    if (a_poParent)
        setGeometry(a_poParent->geometry());
    m_iPhase = 0;
    connect(m_poTimer, &QTimer::timeout, this, &CShowStatus_X::sl_update);
    m_poTimer->setInterval(m_iSTEP_MS);
    m_poTimer->setSingleShot(false);
    m_poTimer->start();
    qDebug() << "CShowStatus::CShowStatus()";
    update();
    show();
}

CShowStatus_X::~CShowStatus_X()
{
    qDebug() << "CShowStatus::~CShowStatus()";
}

QRect CShowStatus_X::signRect(const QSize& a_oSize)
{
    // The side is limited by the smaller dimension and by m_iMAX_SIZE. A 200 x 100 widget gives
    // side 80 and the rectangle (60, 10, 79, 79); the one pixel less leaves room for the outline.
    const int iSide = std::min({a_oSize.width(), a_oSize.height(), m_iMAX_SIZE});
    return QRect((a_oSize.width() - iSide) / 2, (a_oSize.height() - iSide) / 2, iSide - 1, iSide - 1);
}

void CShowStatus_X::sl_update()
{
    qDebug() << "CShowStatus::sl_update()";
    // Counts down because Qt's pie angles grow counter-clockwise, so the sign turns clockwise.
    // Eight steps of 150 ms make one turn in 1.2 s.
    if (--m_iPhase < 0)
        m_iPhase = 7;
    update();
}

void CShowStatus_X::paintEvent(QPaintEvent*)
{
    qDebug() << "CShowStatus::paintEvent()";
    QPainter oPainter(this);
    oPainter.setRenderHint(QPainter::Antialiasing);
    const QRect oSquare = signRect(size());
    // Dark on the light page by day, light on the dark one by night; the trailing wedges fade towards the page,
    // yet each keeps 3:1 against it, as any mark must.
    static constexpr int s_aiDAY[] = {30, 60, 85};
    static constexpr int s_aiNIGHT[] = {255, 230, 205};
    const int* piGreys = NConfig::CSystemConfiguration::instance()->isNightMode() ? s_aiNIGHT : s_aiDAY;
    for (int i = 0; i < 3; ++i) {
        const QColor oColour(piGreys[i], piGreys[i], piGreys[i]);
        oPainter.setBrush(QBrush(oColour, Qt::SolidPattern));
        oPainter.setPen(QPen(oColour));
        // Angles are in sixteenths of a degree, with 45 degrees per wedge. Wedge 0 leads, having
        // the lowest angle. Phase 7 with i = 2 starts at 405 degrees, the same place as 45.
        oPainter.drawPie(oSquare, (m_iPhase + i) * 45 * 16, 45 * 16);
    }
}

void CShowStatus_X::showWaitCursor()
{
    // Override cursors form a stack, so each call needs its own restoreCursor().
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CShowStatus_X::restoreCursor()
{
    QApplication::restoreOverrideCursor();
}
