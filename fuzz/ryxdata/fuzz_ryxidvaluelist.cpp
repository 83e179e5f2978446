// Feeds arbitrary bytes to the id/value record decoder and turns what was decoded into message-log texts.
#include "fuzzroot.h"
#include "ryx/data/idvaluelist.h"
#include "ryx/data/idvaluelistdecoder.h"
#include "ryx/data/messagecatalog.h"
#include "ryx/data/messagelogitem.h"

#include <cstdint>
#include <cstdlib>

namespace {
NRYX::NMessageCatalog::CMessageCatalog* g_poCatalog = nullptr;
} // namespace

extern "C" void quillorinFuzzSetUp()
{
    g_poCatalog = new NRYX::NMessageCatalog::CMessageCatalog();
    if (!g_poCatalog->load(QStringLiteral(":/message_catalogs/ryx6.xml")))
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    const QByteArray oBytes(reinterpret_cast<const char*>(a_pu8Data), static_cast<int>(a_uSize));
    NRYX::NIdValueList::CIdValueList oList;
    const bool bOk = oList.decode(oBytes);
    // Every item takes at least a key byte and a value byte.
    if (oList.count() * 2 > oBytes.size())
        std::abort();
    for (int i = 0; i < oList.count(); ++i) {
        const NRYX::NIdValueList::TIdValue oItem = oList.at(i);
        if (!oItem.isValid() || !oList.contains(oItem.getId()))
            std::abort();
        oItem.toInt64();
        oItem.toUInt64();
        oItem.toFloat();
        oItem.toLocaleString();
    }

    // The decoder alone stops within the bytes and never reads past them.
    NRYX::NIdValueList::CIdValueListDecoder oDecoder(oBytes);
    NRYX::NIdValueList::TIdValue oItem;
    int iItems = 0;
    while (oDecoder.readItem(oItem))
        ++iItems;
    if (iItems != oList.count() || (bOk && (oDecoder.hasError() || !oDecoder.atEnd())))
        std::abort();

    NRYX::NMessageLog::CMessageLogItem oLogItem;
    oLogItem.setValues(oList);
    oLogItem.getText(g_poCatalog);
    oLogItem.getCategoryText(g_poCatalog);
    oLogItem.getOperatingTimeText();
    oLogItem.getTimeText();
    return 0;
}
