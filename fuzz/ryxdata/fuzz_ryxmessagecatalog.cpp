// Feeds arbitrary bytes to the message-catalog loader and formats a record with whatever was loaded.
#include "fuzzroot.h"
#include "ryx/data/idvaluelist.h"
#include "ryx/data/messagecatalog.h"
#include "ryx/data/messagelogitem.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Built once in the set-up and then only copied, so every input formats the same base record.
NRYX::NIdValueList::CIdValueList* g_poRecord = nullptr;
} // namespace

extern "C" void quillorinFuzzSetUp()
{
    g_poRecord = new NRYX::NIdValueList::CIdValueList();
    g_poRecord->append(NRYX::NIdValueList::TIdValue(0, quint64(3723004000ull)));
    // Ids 10 to 15 carry 370 to 555, a different number for each, so a text that names one of them
    // shows which was used.
    for (quint64 u64Id = 10; u64Id < 16; ++u64Id)
        g_poRecord->append(NRYX::NIdValueList::TIdValue(u64Id, quint64(u64Id * 37)));
    g_poRecord->append(NRYX::NIdValueList::TIdValue(16, -2.5));
    // A value that itself looks like a QString::arg place marker, so formatting also meets
    // inserted text that could be taken for a marker.
    g_poRecord->append(NRYX::NIdValueList::TIdValue(17, QStringLiteral("%1")));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    const QString oFile =
        NFuzz::place(QStringLiteral("/usr/local/share/quillorin/catalog.xml"), NFuzz::bytes(a_pu8Data, a_uSize));
    NRYX::NMessageCatalog::CMessageCatalog oCatalog;
    const bool bOk = oCatalog.load(oFile);
    const QList<quint64> oCategories = oCatalog.getCategoryIds();
    if (!bOk && !oCategories.isEmpty())
        std::abort(); // a failed load never leaves a half-filled catalog

    // An empty catalog, which includes one whose load failed, formats nothing.
    for (const quint64 u64Category : oCategories) {
        for (quint64 u64Code : {0, 1, 2, 16, 0x1001}) {
            // A fresh copy for each pair: the ids 2 and 3 appended below would otherwise pile up
            // in the shared record.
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
