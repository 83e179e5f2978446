#pragma once

#include "config/systemconfiguration.h"
#include "testroot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace NKeyboardsTest {

// Runs a_oAction on the next modal dialog that opens, from inside its exec(). Polls until one is up, so it can be
// armed before a static function builds its dialog.
inline void onNextModal(std::function<void(QDialog*)> a_oAction, int a_iTimeoutMs = 5000)
{
    auto poTimer = new QTimer();
    auto poClock = new QElapsedTimer();
    poClock->start();
    poTimer->setInterval(5);
    QObject::connect(poTimer, &QTimer::timeout, [poTimer, poClock, a_oAction, a_iTimeoutMs]() {
        QDialog* poDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!poDialog && poClock->elapsed() < a_iTimeoutMs)
            return;
        poTimer->stop();
        poTimer->deleteLater();
        delete poClock;
        if (poDialog)
            a_oAction(poDialog);
    });
    poTimer->start();
}

// Clicks the named buttons of a dialog in order; a missing one fails the lookup by returning false.
inline bool press(QWidget* a_poDialog, const QStringList& a_oNames)
{
    for (const QString& roName : a_oNames) {
        QAbstractButton* poButton = a_poDialog->findChild<QAbstractButton*>(roName);
        if (!poButton)
            return false;
        poButton->click();
    }
    return true;
}

inline NConfig::CSystemConfiguration* config()
{
    return NConfig::CSystemConfiguration::instance();
}

} // namespace NKeyboardsTest
