/*
 * Gives widget tests a timer that dismisses modal windows which would otherwise block them, short
 * access to the configuration instance, and a coarse reading of a picture's colour.
 */
#pragma once

#include "testroot.h"

#include "common/keypad/icons.h"
#include "config/systemconfiguration.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace NWidgetKitTest {

// Closes every modal window that opens within the next a_iMs milliseconds and records its title.
class CModalCloser : public QObject
{
public:
    explicit CModalCloser(int a_iMs = 5000)
    {
        // A modal exec() runs its own event loop, so this timer still fires while the test's code
        // is blocked.
        m_oTimer.setInterval(20);
        QObject::connect(&m_oTimer, &QTimer::timeout, [this]() {
            if (QWidget* poModal = QApplication::activeModalWidget()) {
                // The title is taken before closing, as the window may be gone afterwards.
                m_oTitles.append(poModal->windowTitle());
                if (auto* poDialog = qobject_cast<QDialog*>(poModal))
                    poDialog->reject();
                else
                    poModal->close();
            }
        });
        m_oTimer.start();
        QTimer::singleShot(a_iMs, &m_oTimer, &QTimer::stop);
    }
    QStringList m_oTitles;

private:
    QTimer m_oTimer;
};

inline NConfig::CSystemConfiguration* config()
{
    return NConfig::CSystemConfiguration::instance();
}

// The colour that dominates a picture's centre: 'r', 'g', 'b' or '-' for grey.
inline char dominantColour(const QImage& a_roImage)
{
    const QColor oColour = a_roImage.pixelColor(a_roImage.width() / 2 + 3, a_roImage.height() / 2 + 3);
    const int iR = oColour.red(), iG = oColour.green(), iB = oColour.blue();
    // Channels less than 30 apart count as grey: 200, 180, 175 gives '-'.
    if (qAbs(iR - iG) < 30 && qAbs(iG - iB) < 30 && qAbs(iR - iB) < 30)
        return '-';
    // Red is asked first and wins ties.
    if (iR >= iG && iR >= iB)
        return 'r';
    if (iG >= iR && iG >= iB)
        return 'g';
    return 'b';
}

} // namespace NWidgetKitTest
