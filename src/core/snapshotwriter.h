#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QPixmap;
class QTimer;
class QWidget;

namespace NCore {

// Development aid for machines without a panel: with a platform root set and QUILLORIN_SNAPSHOTS naming a
// folder, looks at the screen every few seconds and writes a picture of it when it changed ("panel-0001.png", ...,
// "panel-latest.png").
// Never active on the panel, where no root is set.
class CSnapshotWriter : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_iDEFAULT_INTERVAL_MS = 3000;

    CSnapshotWriter(QWidget* a_poWindow, const QString& a_oFolder, int a_iIntervalMs);
    ~CSnapshotWriter() override;

    // The writer the environment asks for, or null. QUILLORIN_WALK naming a folder starts the demo walk
    // (CDemoWalk) instead.
    static CSnapshotWriter* fromEnvironment(QWidget* a_poWindow);

    // What the screen shows where the window is, dialogs on top included.
    static QPixmap grabPanel(QWidget* a_poWindow);

public slots:
    void onTimer();

private:
    QWidget* m_poWindow;
    QString m_oFolder;
    QTimer* m_poTimer;
    int m_iCount = 0;
    // The picture last written.
    uint m_uLastHash = 0;
    QSize m_oLastSize;
};

} // namespace NCore
