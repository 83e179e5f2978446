#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace NCore {

// Development aid for machines without a panel (started by CSnapshotWriter::fromEnvironment when a platform
// root is set and QUILLORIN_WALK names a folder): once the devices are up, presses through the panel's pages as
// a user would and writes a picture of each ("01-start-menu.png", ...), then ends the program.
class CDemoWalk : public QObject
{
    Q_OBJECT

public:
    // Longest wait for the devices' bring-up before the first picture.
    static constexpr int m_iBRING_UP_MS = 45000;
    // Time a page gets to settle after a press.
    static constexpr int m_iSETTLE_MS = 1500;

    CDemoWalk(QWidget* a_poWindow, const QString& a_oFolder);
    ~CDemoWalk() override;

private:
    // One picture: the buttons (object names) pressed before it, in order.
    struct TStep
    {
        QString m_oName;
        QStringList m_oPresses;
    };

    void waitForDevices();
    void runStep();
    void press(const QString& a_oButton);
    void takePicture();

    QWidget* m_poWindow;
    QString m_oFolder;
    QList<TStep> m_oSteps;
    int m_iStep = 0;
    int m_iWaitedMs = 0;
};

} // namespace NCore
