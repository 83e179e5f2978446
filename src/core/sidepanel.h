#pragma once

#include "common/base/types.h"

#include <QWidget>

class QTimer;
class QVBoxLayout;

namespace NCommon {
class CToolButton;
}

namespace NCore {

// The fixed column at the right of the screen: Start, Back, Tooltip, Alert, the access-control field and the
// status field (clock, connection and recording state). It only emits requests and shows states.
class CSidePanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_iWIDTH = 120;
    static constexpr int m_iHEIGHT = 480;
    static constexpr int m_iBUTTON_HEIGHT = 78;
    static constexpr int m_iCLOCK_MS = 1000;

    explicit CSidePanel(QWidget* a_poParent);
    ~CSidePanel() override;

    void enableBackButton(bool a_bEnable);
    void setStatusIcon(int a_iConnection, int a_iLogging);

    // Renders every picture the panel can show, for a start that runs it beside the GUI thread; each is rendered
    // once and kept.
    static void renderPictures();
    // The status icon for a pair of states.
    static QString statusIconFor(int a_iConnection, int a_iLogging);

    int connectionState() const { return m_iConnectionState; }
    int loggingState() const { return m_iLoggingState; }
    QString statusIcon() const { return m_oStatusIcon; }
    NCommon::CToolButton* startButton() const { return m_poButtonStart; }
    NCommon::CToolButton* backButton() const { return m_poButtonBack; }
    NCommon::CToolButton* tooltipButton() const { return m_poButtonTooltip; }
    NCommon::CToolButton* alertButton() const { return m_poButtonAlert; }
    NCommon::CToolButton* accessButton() const { return m_poButtonAccess; }
    NCommon::CToolButton* statusButton() const { return m_poButtonStatus; }

signals:
    void eventButtonDevicesClicked();
    void eventButtonBackClicked();
    void eventButtonAccessCtrlClicked();
    // For the access configuration page; the panel itself never emits it.
    void evUpdateAccessControlPage();
    void eventShowEvents(bool a_filter);

public slots:
    void onDeviceState(int a_iStatus);
    void onMessageLog(TUint8 a_uNodeId);
    void onLoggingState(int a_Status);
    void onLanguageChanged();
    void onUpdateAccessCtrl();
    void onNightmode();
    void onButtonDevicesClicked();
    void onButtonMainClicked();
    void onButtonTooltipClicked();
    void onButtonWarningClicked();
    void onButtonStatusClicked();
    void onButtonAccessCtrlClicked();
    void onClockTimer();

private:
    void setWhatsThisTexts();
    void uncheckTooltip();

    int m_iConnectionState = 0;
    int m_iLoggingState = 1;
    bool m_bWhatsThis = false;
    NCommon::CToolButton* m_poButtonStart;
    NCommon::CToolButton* m_poButtonBack;
    NCommon::CToolButton* m_poButtonTooltip;
    NCommon::CToolButton* m_poButtonAlert;
    NCommon::CToolButton* m_poButtonAccess;
    NCommon::CToolButton* m_poButtonStatus;
    QTimer* m_poClockTimer;
    QVBoxLayout* m_poLayout;
    QString m_oStatusIcon;
};

} // namespace NCore
