/*
 * Decides which session bus address the process works with. settle() runs the two environment
 * values through address(), keeps in one flag whether a bus came out, and writes the result back
 * over the variable. isThere() only reads that flag, so it answers false until settle() has run.
 */
#include "sessionbus.h"

#include <QList>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace NPlatform {

namespace {
bool g_bThere = false;

// A bus address value escapes every byte outside its set of plain characters as "%hh".
QByteArray escaped(const QByteArray& a_oValue)
{
    static const char s_acHEX[] = "0123456789abcdef";
    QByteArray oResult;
    for (const char c : a_oValue) {
        const bool bPlain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'
                            || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
        if (bPlain) {
            oResult += c;
        } else {
            oResult += '%';
            // High half first: ':' is 0x3A and becomes "%3a".
            oResult += s_acHEX[(uchar(c) >> 4) & 0x0F];
            oResult += s_acHEX[uchar(c) & 0x0F];
        }
    }
    return oResult;
}
} // namespace

QByteArray CSessionBus::address(const QByteArray& a_oGiven, const QByteArray& a_oRuntimeFolder)
{
    QList<QByteArray> oKept;
    for (const QByteArray& roEntry : a_oGiven.split(';')) {
        const QByteArray oEntry = roEntry.trimmed();
        if (!oEntry.isEmpty() && !oEntry.startsWith("autolaunch:"))
            oKept << oEntry;
    }
    // Kept entries stay in their given order and are not tried, so an address here does not prove
    // that a bus answers.
    if (!oKept.isEmpty())
        return oKept.join(';');
    // The bus library's own look-up of the standard bus, without its last resort of starting one.
    if (a_oRuntimeFolder.startsWith('/')) {
        const QByteArray oSocket = a_oRuntimeFolder + "/bus";
        struct stat oStat;
        // A failed stat, a plain file or another user's socket all end at m_pcNONE.
        if (::stat(oSocket.constData(), &oStat) == 0 && S_ISSOCK(oStat.st_mode) && oStat.st_uid == ::geteuid())
            return "unix:path=" + escaped(oSocket);
    }
    return m_pcNONE;
}

void CSessionBus::settle()
{
    const QByteArray oAddress = address(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR"));
    // Compares the text, so a "disabled:" already given in the environment also counts as no bus.
    g_bThere = oAddress != m_pcNONE;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", oAddress.constData(), 1);
}

bool CSessionBus::isThere()
{
    return g_bThere;
}

} // namespace NPlatform
