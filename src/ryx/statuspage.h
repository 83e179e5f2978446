#pragma once

#include "common/abstractsubpage.h"
#include "communication/CANopen/ryx/ryxtypes.h"

#include "ryx/data/messagelogitem.h"

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QVector>

namespace NCommon {
class CDeviceRequests;
}

class CShowStatus_X;
class QLabel;
class QTimer;
class QTreeView;

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {

namespace NMessageCatalog {
class CMessageCatalog;
}

namespace NStatusMessageList {

// The active status messages by ascending status code (status word index << 8 | bit), one entry per code.
class CStatusMessageList : public QAbstractItemModel
{
    Q_OBJECT

public:
    CStatusMessageList(const NMessageCatalog::CMessageCatalog* a_poCatalog, QObject* a_poParent);
    ~CStatusMessageList() override;

    // An invalid item removes the code's entry.
    void updateMessage(TUint a_u32Code, const NMessageLog::CMessageLogItem& a_oItem);
    void removeMessage(TUint a_u32Code);
    QList<TUint> codes() const;

    QModelIndex index(int a_iRow, int a_iColumn, const QModelIndex& a_oParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& a_oIndex) const override;
    int rowCount(const QModelIndex& a_oParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& a_oParent = QModelIndex()) const override;
    QVariant headerData(int a_iSection, Qt::Orientation a_eOrientation, int a_iRole = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& a_oIndex, int a_iRole = Qt::DisplayRole) const override;

public slots:
    void onPreferredUnitChanged();

private:
    struct TEntry
    {
        TUint m_u32Code;
        NMessageLog::CMessageLogItem* m_poItem;
    };
    // The first entry whose code is not below the given one.
    int lowerBound(TUint a_u32Code) const;
    void insertAt(int a_iRow, TUint a_u32Code, const NMessageLog::CMessageLogItem& a_oItem);

    const NMessageCatalog::CMessageCatalog* m_poCatalog;
    QList<TEntry> m_oEntries;
};

} // namespace NStatusMessageList

namespace NRYX4 {

// "State": the controller's active status messages. Every 5 s it reads the status words, drops the messages
// whose bits cleared, and reads the records of all set bits again in bursts of about 50 ms.
class CRyxStatusPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CRyxStatusPage(QWidget* a_poParent);
    ~CRyxStatusPage() override;

    void updateStatusWord(int a_iWord, TUint a_u32Bits);
    // Mode 0 from the first bit, 1 from the stored position, 2 from the bit after it.
    bool findNextStatusBit(int a_iMode);
    NStatusMessageList::CStatusMessageList* getStatusMessageList() const { return m_poStatusList; }

    QTreeView* view() const { return m_poView; }
    QTimer* messageTimer() const { return m_poMessageTimer; }
    QTimer* updateTimer() const { return m_poUpdateTimer; }
    NCommon::CDeviceRequests* requests() const { return m_poRequests; }

public slots:
    void onUpdateTimer();
    void updateStatusMessages();

private:
    // The busy sign until the list has been read, then what an empty list means.
    void showListState();

    // Whether the words were answered at all, and whether their last reading failed.
    bool m_bAnswered = false;
    bool m_bFailed = false;
    QLabel* m_poEmpty = nullptr;
    CShowStatus_X* m_poBusy = nullptr;
    // Reads under way: the words, and one message (asked again from where the bits stand once it is answered).
    bool m_bCodesAsked = false;
    bool m_bMessageAsked = false;
    bool m_bMessageAgain = false;
    bool m_bCatalogLoaded = false;
    QTreeView* m_poView;
    NMessageCatalog::CMessageCatalog* m_poCatalog;
    NStatusMessageList::CStatusMessageList* m_poStatusList;
    QTimer* m_poMessageTimer;
    QTimer* m_poUpdateTimer;
    NCommon::CDeviceRequests* m_poRequests;
    QVector<TUint> m_oStatusWords;
    TUint8 m_u8Word = 0;
    TUint8 m_u8Bit = 0;
    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
};

} // namespace NRYX4
} // namespace NRYX
