#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"

#include "common/base/types.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

#include <functional>

class QGridLayout;
class QGroupBox;
class QLCDNumber;
class QTimer;

namespace NCommon {
class CDeviceRequests;
}

namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// One round of status reads of a scanner through the pages' device requests, so a scanner that stops answering
// never holds up the screen, nor does leaving the page; the values come back to the GUI thread. A round ends at the
// first read that fails (a silent scanner costs one time-out, not one per value).
class CStatusReader : public QObject
{
    Q_OBJECT

public:
    struct TRead
    {
        TUint16 m_u16Index;
        TUint8 m_u8Sub;
        TUint8 m_u8Size;
    };
    // An SDO upload: client, index, sub-index, buffer, size; 0 on success.
    using TTransfer = std::function<int(TUint16, TUint16, TUint8, void*, TUint)>;

    explicit CStatusReader(QObject* a_poParent);
    // Never waits for the read under way: its values are dropped.
    ~CStatusReader() override;

    bool isBusy() const;
    // Starts a round of reads through the scanner's SDO client; false while a round is under way. The round
    // belongs to the scanner: removing it drops the round or waits for its read under way.
    bool start(NCommunication::NCANopen::CTervamicVarnotek* a_poScanner, const QVector<TRead>& a_aReads);
    // Test seam: the transfer every round uses (none: the CANopen interface's SDO upload).
    static void setTransfer(TTransfer a_oTransfer);

signals:
    // One value per read of the round, in order; the values after a failed read are missing.
    void evValues(const QVector<QByteArray>& a_aValues);

private:
    NCommon::CDeviceRequests* m_poRequests;
};

// The scanner's internal values read by SDO: error react delay, supply voltage, ADC filter, start-up mode.
class CSystemPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CSystemPage(QWidget* parent);
    ~CSystemPage() override;

    QLCDNumber* display(int a_iRow) const { return m_oRows.value(a_iRow).second; }

    CStatusReader* reader() const { return m_poReader; }
    static constexpr int m_iREFRESH_MS = 1000;

public slots:
    void Update();

private:
    void show(const QVector<QByteArray>& a_aValues);

    QList<QPair<QString, QLCDNumber*>> m_oRows;
    CStatusReader* m_poReader;
    QGroupBox* m_poGroupBox;
    QTimer* m_poTimer;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

// The two reference junctions' input values and the channels' auto-correct flags as two 10-bit words.
class CColdJunctionPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CColdJunctionPage(QWidget* parent);
    ~CColdJunctionPage() override;

    static QLCDNumber* createLcd(QWidget* a_poParent);
    QLCDNumber* inputDisplay(int a_iBlock) const { return m_apInput[a_iBlock]; }
    QLCDNumber* autoCorrectDisplay(int a_iBlock) const { return m_apAutoCorrect[a_iBlock]; }

    CStatusReader* reader() const { return m_poReader; }
    static constexpr int m_iREFRESH_MS = 2500;

public slots:
    void Update();

private:
    void show(const QVector<QByteArray>& a_aValues);

    CStatusReader* m_poReader;
    QGroupBox* m_poGroupBox;
    QLCDNumber* m_apInput[2];
    QLCDNumber* m_apAutoCorrect[2];
    QTimer* m_poTimer;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

class CStatusPageFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit CStatusPageFactory(QWidget* parent);
    NCommon::CAbstractSubpage* createPage() override;
};

} // namespace NVarnotek
