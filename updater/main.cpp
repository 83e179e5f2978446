#include "installjournal.h"
#include "system_santino.h"
#include "updatecollector.h"
#include "updaterresources.h"
#include "updaterrun.h"
#include "version.h"
#include "worker.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>

#include <cstdio>

// Made before main in this order; the board ends the process with 1 when the console does not open.
CSystem_Santino System;
CUpdateCollector collector(6, System);
CWorker Worker(System);

int main(int argc, char* argv[])
{
    if (argc < 2) {
        qCritical() << "argc<2";
        return 2;
    }
    if (argc > 2) {
        std::fprintf(stderr, "!!! ERROR  Wrong number of parameters = %d\n", argc);
        return 3;
    }
    const QString oFolder = QString::fromLocal8Bit(argv[1]);
    if (oFolder == QLatin1String("-v")) {
        std::printf("%s\n", MyVersion.ToString().toLocal8Bit().constData());
        return 0;
    }
    if (oFolder == QLatin1String("-S")) {
        std::printf("%s\n", MySvnVersion.ToString().toLocal8Bit().constData());
        return 0;
    }
    if (oFolder.isEmpty()) {
        qWarning() << "Path is empty";
        return 0;
    }

    // An installation an earlier run left half done is finished or taken back before anything installed is read.
    NPlatform::CInstallJournal::settle();
    const int iFound = collector.Scan(oFolder);
    qInfo().noquote().nospace() << "Found " << iFound << " files in " << oFolder;
    if (iFound == 0)
        return 0;

    QApplication oApplication(argc, argv);
    InitUpdaterResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/png/package")));
    CUpdaterRun::HandleTerminationSignals();
    return CUpdaterRun::Run(oFolder, System, collector, Worker);
}
