#pragma once

#include "package.h"

#include <QStringList>

class CSystemTemplate;

// Finds the update packages of a folder, tells their kind, version, BSP and state, and pre-selects the newest
// package of each kind that is newer than what is installed.
class CUpdateCollector
{
public:
    CUpdateCollector(int a_MaxCount, CSystemTemplate& a_System);

    int Scan(const QString& a_Folder);

    // The package order of the window and the install engine (not a strict ordering).
    static bool ComparePackages(const TPackage& a_First, const TPackage& a_Second);
    // Sorts with the package order by the quicksort whose results the order depends on.
    static void SortPackages(TPackageList& a_Packages);

    void ParseName(TPackage& a_Package) const;
    void CheckSignatureFile(TPackage& a_Package) const;
    void CheckBSP(TPackage& a_Package) const;
    void SetCurrent(TPackage& a_Package) const;
    void PreselectNewest();
    static CVersion GetProgramVersion(const QString& a_Program);

    int m_MaxCount;
    bool m_TooMany = false;
    TPackageList m_Packages;
    static const QStringList m_CheckedBSP;

private:
    CSystemTemplate& m_System;
};
