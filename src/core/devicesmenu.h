#pragma once

#include "common/basepage.h"
#include "common/base/types.h"
#include "common/base/deviceinfo.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QGridLayout;
class QGroupBox;
class QSignalMapper;

namespace NCommon {
class CToolButton;
}
namespace NCommunication {
class IDevice;
}

namespace NCore {

// The start menu: one framed button per configured device (green connected, red not, yellow with an
// unacknowledged event-log entry), then Devices, Display, Connection, Night/Day, Recordings and Help. Every
// press becomes a signal for the root GUI handler.
class CDevicesMenu : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static const QString m_oSTYLE_FRAME_GREEN;
    static const QString m_oSTYLE_FRAME_YELLOW;
    static const QString m_oSTYLE_FRAME_RED;
    static constexpr int m_iBUTTON_WIDTH = 130;
    static constexpr int m_iBUTTON_HEIGHT = 78;

    // One device button.
    struct TEntry
    {
        NConfig::eDeviceType m_eType = NConfig::eDeviceType_Unknown;
        TUint16 m_u16NodeId = 0;
        NConfig::CDeviceInfo m_oDevice;
        NCommon::CToolButton* m_poButton = nullptr;
        bool m_bConnected = false;
        bool m_bMessagePending = false;
        QPointer<NCommunication::IDevice> m_poDevice;
    };

    explicit CDevicesMenu(QWidget* a_poParent);
    ~CDevicesMenu() override;

    // Icon and What's This text of a device type name; an empty icon when no known name part matches.
    static void GetToolTipIcon(const QString& a_oTypeName, QString& a_roIcon, QString& a_roWhatsThis);
    // The menu is made anew whenever it is shown; its pictures are rendered once each and kept. This renders
    // every picture it can show, for a start that runs it beside the GUI thread while the settings load.
    static void renderPictures();
    // a_oFile as the menu's buttons show it, rendered here when it is not yet.
    static QImage picture(const QString& a_oFile);
    // A state sign (a_oFile) as a button's corner shows it, rendered here when it is not yet.
    static QImage stateIcon(const QString& a_oFile);

    const QList<TEntry*>& entries() const { return m_oEntries; }
    int columnCount() const { return m_iColumns; }
    NCommon::CToolButton* devicesButton() const { return m_poButtonDevices; }
    NCommon::CToolButton* displayButton() const { return m_poButtonDisplay; }
    NCommon::CToolButton* connectionButton() const { return m_poButtonConnection; }
    NCommon::CToolButton* recordingsButton() const { return m_poButtonRecordings; }
    NCommon::CToolButton* nightButton() const { return m_poButtonNight; }
    NCommon::CToolButton* helpButton() const { return m_poButtonHelp; }

signals:
    void evControlUnitSelected();
    void evDisplayConfiguration();
    void evCommunicationConfig();
    void evToggleNightMode();
    void evDeviceConfiguration();
    void evLogData();
    void evHourCounter();
    void evNOxMonitor(int motor);
    void evShowHelp();

public slots:
    void onControlUnitButton(int a_i32ButtonIndex);
    void onNightmodeButton();
    // The frames follow the event log's unacknowledged entries, each by the device that made it.
    void onMessageLog();
    void onConnectionUp(TUint8 a_u8Node);
    void onConnectionDown(TUint8 a_u8Node);

private:
    void initButton(const NConfig::CDeviceInfo& a_roDevice, int a_iRow, int a_iColumn);
    void advanceGridCell(int& a_riRow, int& a_riColumn) const;
    void placeButton(NCommon::CToolButton* a_poButton, int& a_riRow, int& a_riColumn);
    void setFrameStyle(TEntry& a_roEntry);
    void showStateIcon(NCommon::CToolButton* a_poButton, const QString& a_oIcon);
    TEntry* findEntry(TUint8 a_u8Node) const;
    static bool hasPendingEntry(const TEntry& a_roEntry);
    NCommon::CToolButton* createNightButton(bool a_bNightModeOn);
    NCommon::CToolButton* createButton(const QString& a_oPicture, const QString& a_oText);

    QSignalMapper* m_poMapper;
    QList<TEntry*> m_oEntries;
    // The state signs, drawn once each for all buttons.
    QHash<QString, QPixmap> m_oStateIcons;
    QGroupBox* m_poGroupBox;
    QGridLayout* m_poGrid;
    NCommon::CToolButton* m_poButtonDevices;
    NCommon::CToolButton* m_poButtonDisplay;
    NCommon::CToolButton* m_poButtonConnection;
    NCommon::CToolButton* m_poButtonRecordings;
    NCommon::CToolButton* m_poButtonNight;
    NCommon::CToolButton* m_poButtonHelp;
    bool m_bNightModeChanged = false;
    int m_iNextIndex = 0;
    int m_iColumns = 3;
};

} // namespace NCore
