/*
 * Plain data for one package; the defaults stand for a usable, unselected package of unknown kind.
 */
#pragma once

#include "version.h"

#include <QFileInfo>
#include <QList>
#include <QString>

// One update package found in the package folder.
struct TPackage
{
    enum EStatus { StatusUsable = 0, StatusInstallerOtherBsp = 2, StatusOtherBsp = 3, StatusNoSignature = 4 };
    enum EKind { KindInstaller = 0, KindHelp = 1, KindUnknown = 2, KindProgram = 3 };

    QFileInfo m_FileInfo;
    QString m_Name;
    QString m_VersionText = QStringLiteral("0.0.0");
    CVersion m_Version;
    CVersion m_Current;
    QString m_BSP = QStringLiteral("0.0.0");
    int m_Status = StatusUsable;
    bool m_Selected = false;
    // Holds an EKind value; in ascending order installers (0) come before help (1), unknown (2)
    // and programs (3).
    int m_Priority = KindUnknown;
    int m_Row = -1;
};

using TPackageList = QList<TPackage>;
