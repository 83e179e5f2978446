// Feeds arbitrary bytes to the message-catalog loader and formats a record with whatever was loaded.
#include "ryx/data/idvaluelist.h"
#include "ryx/data/messagecatalog.h"
#include "ryx/data/messagelogitem.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* g_poDir = nullptr;
QString g_oFile;
NRYX::NIdValueList::CIdValueList* g_poRecord = nullptr;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(silence);
    g_poDir = new QTemporaryDir();
    std::atexit([] { delete g_poDir; });
    g_oFile = g_poDir->filePath(QStringLiteral("catalog.xml"));
    g_poRecord = new NRYX::NIdValueList::CIdValueList();
    g_poRecord->append(NRYX::NIdValueList::TIdValue(0, quint64(3723004000ull)));
    for (quint64 u64Id = 10; u64Id < 16; ++u64Id)
        g_poRecord->append(NRYX::NIdValueList::TIdValue(u64Id, quint64(u64Id * 37)));
    g_poRecord->append(NRYX::NIdValueList::TIdValue(16, -2.5));
    g_poRecord->append(NRYX::NIdValueList::TIdValue(17, QStringLiteral("%1")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    {
        QFile oFile(g_oFile);
        if (!oFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        oFile.write(reinterpret_cast<const char*>(a_pu8Data), static_cast<qint64>(a_uSize));
    }
    NRYX::NMessageCatalog::CMessageCatalog oCatalog;
    const bool bOk = oCatalog.load(g_oFile);
    const QList<quint64> oCategories = oCatalog.getCategoryIds();
    if (!bOk && !oCategories.isEmpty())
        std::abort(); // a failed load never leaves a half-filled catalog

    for (const quint64 u64Category : oCategories) {
        for (quint64 u64Code : {0, 1, 2, 16, 0x1001}) {
            NRYX::NIdValueList::CIdValueList oRecord = *g_poRecord;
            oRecord.append(NRYX::NIdValueList::TIdValue(2, u64Category));
            oRecord.append(NRYX::NIdValueList::TIdValue(3, u64Code));
            NRYX::NMessageLog::CMessageLogItem oItem;
            oItem.setValues(oRecord);
            oItem.getText(&oCatalog);
            oItem.getCategoryText(&oCatalog);
        }
    }
    return 0;
}
