/*
 * Builds the list of update packages found in a folder and orders such lists. Scan takes each
 * package through ParseName, CheckSignatureFile, CheckBSP and SetCurrent in that order, because
 * the later steps need the name, BSP, status, kind and version settled by the earlier ones.
 * ParseName is the step that turns a selection on; those after it can only take it away.
 * PreselectNewest runs last, over the whole list, since it compares packages with each other.
 * SortPackages is separate and leaves the stored list in scan order unless it is given that list.
 */
#include "updatecollector.h"

#include "commandrunner.h"
#include "installjournal.h"
#include "paths.h"
#include "storedfile.h"
#include "systemtemplate.h"

#include <QDebug>
#include <QDir>

#include <utility>

// BSPs of the board, not of the package: on a board listed here CheckBSP lets packages for a
// different BSP through.
const QStringList CUpdateCollector::m_CheckedBSP = {QStringLiteral("rocko-7.0-0"), QStringLiteral("rocko-7.3-0")};

namespace {
const int g_ProgramVersionTimeoutMs = 5000;

// Text up to the first NUL byte, white space collapsed.
QString ProcessText(const QByteArray& a_Bytes)
{
    // Output such as " 2.2.2\n" followed by a NUL and further bytes becomes "2.2.2".
    const int iNul = a_Bytes.indexOf('\0');
    return QString::fromLocal8Bit(iNul < 0 ? a_Bytes : a_Bytes.left(iNul)).simplified();
}

// The quicksort of Qt's former qSort, kept step by step: the package order is not strict, so the resulting
// order depends on exactly these swaps.
template <typename Iterator, typename LessThan>
void QuickSort(Iterator a_Start, Iterator a_End, LessThan a_Less)
{
    // Each pass partitions the range, recurses into the part left of the pivot and loops on for
    // the part right of it.
    for (;;) {
        const int iSpan = int(a_End - a_Start);
        if (iSpan < 2)
            return;
        --a_End;
        Iterator oLow = a_Start;
        Iterator oHigh = a_End - 1;
        Iterator oPivot = a_Start + iSpan / 2;

        // Orders first, middle and last element among themselves, which already finishes spans of
        // two and three. With a span of 5 the middle is index 2.
        if (a_Less(*a_End, *a_Start))
            std::swap(*a_End, *a_Start);
        if (iSpan == 2)
            return;
        if (a_Less(*oPivot, *a_Start))
            std::swap(*oPivot, *a_Start);
        if (a_Less(*a_End, *oPivot))
            std::swap(*a_End, *oPivot);
        if (iSpan == 3)
            return;

        // The pivot value is parked in the last place, so *a_End stays the value to compare with
        // while the elements before it are swapped.
        std::swap(*oPivot, *a_End);

        while (oLow < oHigh) {
            while (oLow < oHigh && a_Less(*oLow, *a_End))
                ++oLow;
            while (oHigh > oLow && a_Less(*a_End, *oHigh))
                --oHigh;
            if (oLow < oHigh) {
                std::swap(*oLow, *oHigh);
                ++oLow;
                --oHigh;
            } else {
                break;
            }
        }

        // The element where both iterators met may still belong to the left part; stepping past it
        // makes the next swap put the pivot exactly between the parts.
        if (a_Less(*oLow, *a_End))
            ++oLow;
        std::swap(*a_End, *oLow);

        QuickSort(a_Start, oLow, a_Less);
        // The pivot is in its final place and is left out of both parts. a_End was moved onto the
        // last element above, so it goes back to one past the end for the next pass.
        a_Start = oLow + 1;
        ++a_End;
    }
}
} // namespace

CUpdateCollector::CUpdateCollector(int a_MaxCount, CSystemTemplate& a_System)
    : m_MaxCount(a_MaxCount), m_System(a_System)
{
}

int CUpdateCollector::Scan(const QString& a_Folder)
{
    // Reset first, so a repeated scan does not add to the packages or the flag of the previous
    // one.
    m_Packages.clear();
    m_TooMany = false;
    const QDir oDir(NPlatform::path(a_Folder));
    if (oDir.exists()) {
        QFileInfoList oEntries = NPlatform::CStoredFile::entryInfoList(oDir, {QStringLiteral("*.tar.bz2")});
        // Only regular files: a FIFO or device on the stick would block or reach hardware when read.
        for (int i = oEntries.size() - 1; i >= 0; --i) {
            // The loop runs backwards so that removeAt does not shift entries still to be visited.
            if (!oEntries.at(i).isFile()) {
                qWarning().noquote() << "Not a regular file:" << oEntries.at(i).fileName();
                oEntries.removeAt(i);
            }
        }
        // Counted after the special files are gone, so they use up no places. The cut follows the
        // order of the directory listing, not the version: with a limit of 10 and 12 files, the
        // first 10 stay and m_TooMany is set.
        if (oEntries.size() > m_MaxCount) {
            m_TooMany = true;
            oEntries = oEntries.mid(0, m_MaxCount);
        }
        for (const QFileInfo& oEntry : std::as_const(oEntries)) {
            TPackage oPackage;
            oPackage.m_FileInfo = oEntry;
            // completeBaseName drops only ".bz2", so ".tar" has to be removed separately.
            oPackage.m_Name = oEntry.completeBaseName().remove(QStringLiteral(".tar"));
            ParseName(oPackage);
            CheckSignatureFile(oPackage);
            CheckBSP(oPackage);
            SetCurrent(oPackage);
            m_Packages.append(oPackage);
        }
    }
    PreselectNewest();
    return m_Packages.size();
}

void CUpdateCollector::ParseName(TPackage& a_Package) const
{
    // "bin-1.2.3-rocko-7.0-0" has five fields: name "bin", version "1.2.3", and the last three
    // joined again to the BSP "rocko-7.0-0". With four fields the third must be "BSP" and the
    // fourth is the BSP itself.
    const QStringList oFields = a_Package.m_Name.split(QLatin1Char('-'));
    if (oFields.size() == 5 || (oFields.size() == 4 && oFields.at(2) == QLatin1String("BSP"))) {
        a_Package.m_Name = oFields.at(0);
        a_Package.m_VersionText = oFields.at(1);
        a_Package.m_BSP = oFields.size() == 5 ? QStringList(oFields.mid(2)).join(QLatin1Char('-')) : oFields.at(3);
        a_Package.m_Selected = true;
        if (a_Package.m_Name.startsWith(QLatin1String("doc"), Qt::CaseInsensitive))
            a_Package.m_Priority = TPackage::KindHelp;
        else if (a_Package.m_Name.startsWith(QLatin1String("bin"), Qt::CaseInsensitive))
            a_Package.m_Priority = TPackage::KindProgram;
        else if (a_Package.m_Name.startsWith(QLatin1String("ins"), Qt::CaseInsensitive))
            a_Package.m_Priority = TPackage::KindInstaller;
        else
            qWarning().noquote() << "   ??? Name" << a_Package.m_Name;
    } else if (oFields.size() == 3 && oFields.at(2) == QLatin1String("update")) {
        // Here the version comes first, as in "2.3.0-pkg-update". "pkg" stands for no particular
        // BSP: the board's own is filled in, so CheckBSP finds them equal.
        a_Package.m_VersionText = oFields.at(0);
        a_Package.m_BSP = oFields.at(1) == QLatin1String("pkg") ? m_System.m_BSPVersion : oFields.at(1);
        a_Package.m_Name = QStringLiteral("inst");
        a_Package.m_Selected = true;
        a_Package.m_Priority = TPackage::KindInstaller;
    } else if (oFields.size() == 4) {
        qWarning().noquote() << "   ??? BSP" << oFields.at(2);
    } else if (oFields.size() == 3) {
        qWarning().noquote() << "   ??? update" << oFields.at(2);
    } else {
        qWarning().noquote() << "Unknowen Format" << oFields.size();
    }
    // A version of two parts, such as "1.2", is rejected by FromString; the package stays in the
    // list but is not selected.
    if (!a_Package.m_Version.FromString(a_Package.m_VersionText))
        a_Package.m_Selected = false;
}

void CUpdateCollector::CheckSignatureFile(TPackage& a_Package) const
{
    // A status set earlier is kept, so the first reason found is the one that remains.
    if (a_Package.m_Status != TPackage::StatusUsable)
        return;
    // A FIFO or other special file counts as missing.
    if (!QFileInfo(a_Package.m_FileInfo.absoluteFilePath() + QStringLiteral(".sha1")).isFile()) {
        a_Package.m_Status = TPackage::StatusNoSignature;
        a_Package.m_Selected = false;
    }
}

void CUpdateCollector::CheckBSP(TPackage& a_Package) const
{
    if (a_Package.m_Status != TPackage::StatusUsable)
        return;
    const QString& oBoard = m_System.m_BSPVersion;
    if (a_Package.m_BSP == oBoard)
        return;
    if (m_CheckedBSP.contains(oBoard)) {
        qInfo().noquote() << "BSP" << oBoard << "is supportet.";
        return;
    }
    qWarning().noquote() << "BSP not supported." << a_Package.m_Name << a_Package.m_BSP << oBoard;
    a_Package.m_Status = a_Package.m_Name == QLatin1String("ins") ? TPackage::StatusInstallerOtherBsp
                                                                  : TPackage::StatusOtherBsp;
    a_Package.m_Selected = false;
}

void CUpdateCollector::SetCurrent(TPackage& a_Package) const
{
    switch (a_Package.m_Priority) {
    case TPackage::KindHelp:
        // The path is joined without a separator, so m_ShareDir has to end with a slash.
        a_Package.m_Current.ReadFromFile(NPlatform::path(m_System.m_ShareDir + QStringLiteral("help/version.txt")),
                                         QStringLiteral("version"));
        break;
    case TPackage::KindProgram:
        a_Package.m_Current = GetProgramVersion(QStringLiteral("/usr/local/bin/quillorin"));
        break;
    case TPackage::KindInstaller:
        // Installer packages are measured against the version of the running updater itself.
        a_Package.m_Current = MyVersion;
        break;
    default:
        qWarning().noquote() << "CUpdateCollector::SetCurrent()  Unknowen Priority = " << a_Package.m_Priority;
        a_Package.m_Current.Clear();
        break;
    }
    // While an installation stands unsettled, what is installed is not known: none of it counts as installed.
    if (a_Package.m_Priority != TPackage::KindInstaller && NPlatform::CInstallJournal::pending())
        a_Package.m_Current.Clear();
    // Only a strictly newer package stays selected: with 2.2.2 installed, 2.2.2 is dropped and
    // 2.3.0 kept. A cleared current version counts as 0.0.0, so while an installation is pending,
    // help and program packages above that keep their selection.
    if (!(a_Package.m_Current < a_Package.m_Version))
        a_Package.m_Selected = false;
}

// Runs the program with "-v" and parses its standard output. Each failure is logged and yields a
// default-constructed version instead of an error; standard error is used for the log alone.
CVersion CUpdateCollector::GetProgramVersion(const QString& a_Program)
{
    const NPlatform::TCommandResult oResult =
        NPlatform::CCommandRunner::run(a_Program, {QStringLiteral("-v")}, g_ProgramVersionTimeoutMs);
    if (!oResult.m_bStarted) {
        qWarning().noquote() << "   " << "NotStarted FailedToStart -1" << a_Program;
        return CVersion();
    }
    if (oResult.m_bTimedOut) {
        qWarning().noquote() << "   timeout or error   Status=" << "CrashExit Timedout -1" << a_Program;
        return CVersion();
    }
    if (!oResult.m_bNormalExit) {
        qCritical().noquote() << a_Program + QStringLiteral(" -v") << "Process crashed";
        return CVersion();
    }
    const QString oOut = ProcessText(oResult.m_oStdOut);
    const QString oErr = ProcessText(oResult.m_oStdErr);
    if (oResult.m_iExitCode != 0) {
        qCritical().noquote() << "   err" << oErr << "   out" << oOut << "\n\n";
        return CVersion();
    }
    return CVersion(oOut);
}

void CUpdateCollector::PreselectNewest()
{
    // One slot per kind, indexed by m_Priority, hence the range check in both loops. Unselected
    // packages do not count: a 1.3.0 without signature does not push out a usable 1.2.0.
    CVersion oNewest[4];
    for (const TPackage& oPackage : std::as_const(m_Packages)) {
        if (!oPackage.m_Selected || oPackage.m_Priority < 0 || oPackage.m_Priority > 3)
            continue;
        if (oNewest[oPackage.m_Priority] < oPackage.m_Version)
            oNewest[oPackage.m_Priority] = oPackage.m_Version;
    }
    for (TPackage& oPackage : m_Packages) {
        if (!oPackage.m_Selected || oPackage.m_Priority < 0 || oPackage.m_Priority > 3)
            continue;
        // Packages of equal version and kind all stay selected.
        if (oPackage.m_Version < oNewest[oPackage.m_Priority])
            oPackage.m_Selected = false;
    }
}

bool CUpdateCollector::ComparePackages(const TPackage& a_First, const TPackage& a_Second)
{
    // Both directions can be true: 2.0.0 with the higher m_Priority goes before 1.0.0 by version,
    // and 1.0.0 goes before 2.0.0 by priority. Standard sort algorithms require a strict order and
    // must not be given this function.
    return a_Second.m_Version < a_First.m_Version || a_First.m_Priority < a_Second.m_Priority;
}

void CUpdateCollector::SortPackages(TPackageList& a_Packages)
{
    QuickSort(a_Packages.begin(), a_Packages.end(), ComparePackages);
}
