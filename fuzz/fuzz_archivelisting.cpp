// The updater's check of an update archive's member listing ("tar -tv") on arbitrary text, with and without a
// bound on the unpacked bytes. A refusal always names its reason; whatever is accepted holds only regular files,
// folders and links under relative names without "..", a leading "-" in any component, blanks or control
// characters, and no more bytes than the bound.
#include "archivecheck.h"
#include "fuzzroot.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr qint64 g_iBOUND = qint64(1) << 30;

void checkAccepted(const QByteArray& a_oListing, qint64 a_iBound)
{
    QList<CArchiveCheck::TMember> oMembers;
    QString oError;
    if (!CArchiveCheck::ParseListing(a_oListing, oMembers, oError) || oMembers.size() > CArchiveCheck::m_MaxMembers)
        std::abort();
    qint64 iBytes = 0;
    for (const CArchiveCheck::TMember& roMember : oMembers) {
        if (!QByteArray("-dl").contains(roMember.m_Type) || roMember.m_Name.startsWith('/'))
            std::abort();
        for (const char c : roMember.m_Name)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
                std::abort();
        for (const QByteArray& roPart : roMember.m_Name.split('/'))
            if (roPart == ".." || roPart.startsWith('-'))
                std::abort();
        if (a_iBound >= 0 && roMember.m_Type == '-' && roMember.m_Size > 0) {
            if (roMember.m_Size > a_iBound - iBytes)
                std::abort();
            iBytes += roMember.m_Size;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QByteArray oListing = NFuzz::bytes(a_pu8Data, a_uSize);
    for (const qint64 iBound : {qint64(-1), g_iBOUND}) {
        QString oError;
        const char* pcReason = nullptr;
        if (!CArchiveCheck::Check(oListing, iBound, oError, pcReason)) {
            if (!pcReason || oError.isEmpty())
                std::abort();
            continue;
        }
        checkAccepted(oListing, iBound);
    }
    return 0;
}
