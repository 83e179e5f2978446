#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "communication/CANopen/ryx/ryxtypes.h"

#include <QPointer>

#include <functional>

class CShowStatus_X;
class QLabel;
class QTimer;
class QTreeView;

namespace NCommon {
class CDeviceRequests;
}

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

namespace NMessageCatalog {
class CMessageCatalog;
}
namespace NMessageLog {
class CMessageLogBuffer;
}

// The message series of an ignition controller: the status page, then the message log.
class CMessageFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit CMessageFactory(QWidget* a_poParent);
    NCommon::CAbstractSubpage* createPage() override;
};

// The catalog file of a controller model: the sixth generation has its own.
QString messageCatalogFile(const NCommunication::NCANopen::IRyxCommunicationHandler* a_poHandler);

// Fills a_poCatalog with the controller model's catalog, parsed beside the GUI thread (it takes long enough to hold
// a page's first picture back), then calls a_fnLoaded on the GUI thread. Nothing happens once a_poPage is gone.
void loadMessageCatalog(QObject* a_poPage, const NCommunication::NCANopen::IRyxCommunicationHandler* a_poHandler,
                        NMessageCatalog::CMessageCatalog* a_poCatalog, std::function<void()> a_fnLoaded);

namespace NRYX4 {

// Mirrors the newest entries of the controller's message log and follows it: the log is read backwards once
// (newest first), then forwards from where that reading began whenever the polled range grows. The range and the
// entries are read by the device requests, in bursts of about 250 ms each, one burst or range poll at a time; the
// page shows its busy sign until the first reading has ended. Indexes are 16 bit and wrap; the log holds the
// entries from its first index up to, not including, its end index.
class CMessageLogPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    static constexpr int m_iMAX_ITEMS = 75;
    static constexpr int m_iBURST_MS = 249;

    explicit CMessageLogPage(QWidget* a_poParent);
    ~CMessageLogPage() override;

    // The range packed as the controller reports it: first index in bits 16-31, end index in bits 0-15.
    void setRange(TUint a_u32Range);
    void setInitialRange(TUint16 a_u16First, TUint16 a_u16End);
    void setCurrentRange(TUint16 a_u16First, TUint16 a_u16End);
    void clearLog();
    NMessageLog::CMessageLogBuffer* getMessageLogBuffer() const { return m_poBuffer; }

    QTreeView* view() const { return m_poView; }
    bool isInitializing() const { return m_bInitialization; }
    bool isBusyShown() const { return m_poBusy != nullptr; }
    bool isAutoScroll() const { return m_bAutoScroll; }
    QTimer* rangeTimer() const { return m_poRangeTimer; }
    QTimer* fetchTimer() const { return m_poFetchTimer; }

public slots:
    void onInitialization();
    void onFetchMessageTimer();
    void onUpdateRangeTimer();
    void onConnectionEstablished();
    void onConnectionClosed();
    void onHeadingClicked();
    void onAutoScroll(bool a_bActive);

private:
    // Asks the controller for up to one burst of entries from a_u16From on, backwards down to a_u16Stop or forwards
    // up to (not including) it.
    void askBurst(TUint16 a_u16From, TUint16 a_u16Stop, bool a_bBackwards);
    void takeBackward(TUint16 a_u16From, const QVector<QByteArray>& a_raEntries);
    void takeForward(TUint16 a_u16From, const QVector<QByteArray>& a_raEntries);
    void add(const QByteArray& a_roEntry, bool a_bAtFront);
    void askRange();
    // Forgets the reading under way: its answers never come.
    void dropReading();
    void showBusy(bool a_bBusy);
    void scrollIfWanted();

    QTreeView* m_poView;
    NMessageCatalog::CMessageCatalog* m_poCatalog;
    NMessageLog::CMessageLogBuffer* m_poBuffer;
    bool m_bInitialization = true;
    bool m_bAutoScroll = true;
    TUint16 m_u16FirstIndex = 0;
    TUint16 m_u16EndIndex = 0;
    TUint16 m_u16CurrentIndex = 0;
    TUint16 m_u16SavedIndex = 0;
    QTimer* m_poFetchTimer;
    QTimer* m_poRangeTimer;
    // Schedules the next backward burst; one timer, so a restart never runs two readings side by side.
    QTimer* m_poInitTimer;
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    NCommon::CDeviceRequests* m_poRequests;
    CShowStatus_X* m_poBusy = nullptr;
    // Said while nothing of the log is on show because its range could not be read.
    QLabel* m_poUnread = nullptr;
    bool m_bRangeAsked = false;
    bool m_bBurstAsked = false;
    bool m_bCatalogLoaded = false;
};

} // namespace NRYX4
} // namespace NRYX
