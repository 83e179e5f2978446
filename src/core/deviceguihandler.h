#pragma once

#include "common/base/types.h"
#include "common/menuhandler.h"

#include <QPointer>

#include <functional>

namespace NCommon {
class CSubpageHandler;
}

namespace NCore {

// The root GUI handler: decides what the page area shows. It holds at most one page, one sub-handler or one
// subpage handler and closes it before opening the next. The start menu is its home.
class CDeviceGUIHandler : public NCommon::CMenuHandler
{
    Q_OBJECT

public:
    // The pages and handlers of other parts of the program that the root handler opens. Each part registers
    // its builder; a section without a builder is not available: a warning, and the start menu stays.
    enum ESection
    {
        eSECTION_DEVICE_CONFIGURATION, // page
        eSECTION_COMMUNICATION,        // page
        eSECTION_EVENT_LOG,            // page, argument: 1 new entries only, 0 the whole log
        eSECTION_ACCESS_CONTROL,       // page
        eSECTION_HOUR_COUNTER,         // handler
        eSECTION_NOX,                  // handler, argument: engine index 0..3
        eSECTION_TRACES,               // handler
        eSECTION_IGNITION,             // handler of device class 3
        eSECTION_KNOCK,                // handler of device class 4
        eSECTION_SCANNER,              // handler of device class 5
        eSECTION_PROFILE,              // handler of device class 7
        eSECTION_COUNT
    };
    using TPageBuilder = std::function<QWidget*(QWidget* a_poParent, int a_iArgument)>;
    using THandlerBuilder = std::function<NCommon::CMenuHandler*(QWidget* a_poParent, int a_iArgument)>;
    static void setPageBuilder(ESection a_eSection, const TPageBuilder& a_roBuilder);
    static void setHandlerBuilder(ESection a_eSection, const THandlerBuilder& a_roBuilder);

    // Opens a manual page; the help browser installs itself here.
    using THelpOpener = std::function<void(const QString& a_oBook, const QString& a_oPage)>;
    static void setHelpOpener(const THelpOpener& a_roOpener);

    explicit CDeviceGUIHandler(QWidget* a_poParent);
    ~CDeviceGUIHandler() override;

    QWidget* currentPage() const { return m_poPage; }
    NCommon::CMenuHandler* currentHandler() const { return m_poHandler; }
    NCommon::CSubpageHandler* currentSubpageHandler() const { return m_poSubpageHandler; }

signals:
    void evToggleNightMode();

public slots:
    void onDevicesMenu();
    void onControlUnitSelected();
    void onLogData();
    void onShowEventLog(bool a_filter);
    void onBackButton() override;
    void onDeviceConfiguration();
    void onHourCounter();
    void onNOxMonitor(int motor);
    void onCommunicationConfig();
    void onDisplayConfiguration();
    void onNightmodeButton();
    void onAccessControl();
    void onHelpPage();

protected:
    bool eventFilter(QObject* a_poWatched, QEvent* a_poEvent) override;

private:
    void closeCurrent();
    // The pages of the open device section follow its connection: a_bLost shows their lost sign.
    void onDeviceState(TUint8 a_u8Node, bool a_bLost);
    void markPage(QObject* a_poPage) const;
    void enableBack(bool a_bEnable);
    bool openPage(ESection a_eSection, int a_iArgument, const char* a_pcWhat);
    bool openHandler(ESection a_eSection, int a_iArgument, const char* a_pcWhat);
    // Builds a section into a_rpoTarget; back to the devices menu when it cannot.
    template <typename TBuilder, typename TObject>
    bool openSection(const TBuilder& a_roBuilder, TObject*& a_rpoTarget, int a_iArgument, const char* a_pcWhat);

    QWidget* m_poPage = nullptr;
    NCommon::CMenuHandler* m_poHandler = nullptr;
    NCommon::CSubpageHandler* m_poSubpageHandler = nullptr;
    // The node whose pages are open (0: none) and whether the device manager reports it lost.
    TUint8 m_u8SectionNode = 0;
    bool m_bSectionLost = false;
};

} // namespace NCore
