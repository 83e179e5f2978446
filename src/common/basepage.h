#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLayoutItem;
class QVBoxLayout;

namespace NCommon {

class CClickableLabel;

// Base of every page: a frameless 680 x 480 widget in the colour scheme of the settings, with a header (logo that
// takes a screenshot and opens the about box, sub-headline, headline, optional popup icon, header buttons at the
// right) above one content widget of 675 x 399.
class CBasePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_iPAGE_WIDTH = 680;
    static constexpr int m_iPAGE_HEIGHT = 480;
    static constexpr int m_iCONTENT_WIDTH = 675;
    static constexpr int m_iCONTENT_HEIGHT = 399;
    static constexpr int m_iLOGO_WIDTH = 220;
    static constexpr int m_iLOGO_HEIGHT = 64;
    static constexpr int m_iPOPUP_SIZE = 30;
    static constexpr int m_iSCREENSHOT_TIMEOUT_MS = 10000;

    enum EHeadlineMode
    {
        eHEADLINE_NONE = 0,
        eHEADLINE_DEVICE = 1,
        eHEADLINE_PRODUCT = 2
    };

    // The display name of the device the pages show (the device manager's momentary device), or a null string
    // when none is selected. The device layer installs it; without it headline mode 1 shows "?".
    using TMomentaryDeviceName = std::function<QString()>;
    static void setMomentaryDeviceName(const TMomentaryDeviceName& a_roSource);

    CBasePage(QWidget* a_poParent, bool a_bPopupIcon, int a_iHeadlineMode);
    ~CBasePage() override;

    void addPageWidget(QWidget* a_poWidget);
    void addHeaderWidget(QWidget* a_poWidget);
    void addHeaderItem(QLayoutItem* a_poItem);
    void setHeadline(const QString& a_oText);
    void setSubHeadline(const QString& a_oText);
    // The demo logo in demo mode, else the night or the day logo of the hardware variant.
    void updateLogo(bool a_bNight);
    // The file of that logo (on the GUI thread: it asks the variant), and the logo a_oFile at the pages' logo size,
    // rendered once and kept (every page shows it), which the start renders beside the GUI thread.
    static QString logoFile(bool a_bNight);
    static QImage logoPicture(const QString& a_oFile);

    QString headline() const;
    QString subHeadline() const;

    // A page of the momentary device (headline mode 1).
    bool showsDevice() const { return m_iHeadlineMode == eHEADLINE_DEVICE; }
    // While its device is lost, the page shows the lost sign in place of its content, so no value from before the
    // loss stays in sight; the content comes back with the device. What the page read from the device is unknown
    // from the loss on: the page drops it (forgetDeviceValues) and reads again once the device is back
    // (readDeviceValues).
    void setDeviceLost(bool a_bLost);
    bool isDeviceLost() const { return m_bDeviceLost; }
    // The text of the lost sign.
    static QString lostText();
    // What the panel says when its device's loss or return closed a question, keypad or selection (CDecision).
    static QString decisionsClosedText();
    CClickableLabel* logoLabel() const { return m_poLogo; }
    CClickableLabel* headlineLabel() const { return m_poHeadline; }
    CClickableLabel* subHeadlineLabel() const { return m_poSubHeadline; }
    CClickableLabel* popupLabel() const { return m_poPopup; }
    QHBoxLayout* headerLayout() const { return m_poHeaderLayout; }

    // Takes a screenshot to "/media/sda1/temp" when the tool and the folder are there; true when a non-empty
    // picture was written. Waits for the tool: onAbout runs it beside the GUI thread.
    static bool takeScreenshot();

signals:
    void evHeadlineClicked();

public slots:
    void onAbout();

protected:
    // The device is lost: every value the page read from it and every answer still awaited is dropped; the page
    // shows "---" for them, and no step or write builds on them.
    virtual void forgetDeviceValues() {}
    // The device is back: the page reads again what it shows.
    virtual void readDeviceValues() {}

private:
    QVBoxLayout* m_poMainLayout;
    QHBoxLayout* m_poHeaderLayout;
    QHBoxLayout* m_poSubHeadlineLayout;
    QVBoxLayout* m_poHeadlineColumn;
    CClickableLabel* m_poLogo;
    CClickableLabel* m_poHeadline;
    CClickableLabel* m_poSubHeadline;
    CClickableLabel* m_poPopup;
    bool m_bScreenshotRunning = false;
    int m_iHeadlineMode;
    bool m_bDeviceLost = false;
    // The sign shown in place of the content, and the content it hides.
    QLabel* m_poLostSign = nullptr;
    QList<QPointer<QWidget>> m_apHidden;
};

} // namespace NCommon
