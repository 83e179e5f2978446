#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QScroller>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace NTouch {

// A finger laid on a_oFrom of a_poWidget and drawn to a_oTo in small steps, then lifted, as the touch screen
// reports it (left mouse button events to the window). Returns once any finger scrolling it started has come to
// rest.
inline void drag(QWidget* a_poWidget, const QPoint& a_oFrom, const QPoint& a_oTo)
{
    QWindow* poWindow = a_poWidget->window()->windowHandle();
    QVERIFY(poWindow);
    auto at = [&](const QPoint& a_roPoint) { return a_poWidget->mapTo(a_poWidget->window(), a_roPoint); };
    QTest::mousePress(poWindow, Qt::LeftButton, Qt::NoModifier, at(a_oFrom), 20);
    const int iSteps = 12;
    for (int i = 1; i <= iSteps; ++i)
        QTest::mouseMove(poWindow, at(a_oFrom + (a_oTo - a_oFrom) * i / iSteps), 20);
    // The finger rests until the contents have caught up with it: the scroller moves them on its own animation
    // ticks, and what it has not moved by the lift is dropped (a busy machine can hold a tick back that long).
    if (auto* poArea = qobject_cast<QAbstractScrollArea*>(a_poWidget->parentWidget())) {
        const auto fnPlace = [poArea]() {
            return QPoint(poArea->horizontalScrollBar()->value(), poArea->verticalScrollBar()->value());
        };
        QElapsedTimer oRested;
        oRested.start();
        QElapsedTimer oWaited;
        oWaited.start();
        QPoint oPlace = fnPlace();
        while (oRested.elapsed() < 150 && oWaited.elapsed() < 3000) {
            QTest::qWait(10);
            if (fnPlace() != oPlace) {
                oPlace = fnPlace();
                oRested.restart();
            }
        }
    }
    QTest::mouseRelease(poWindow, Qt::LeftButton, Qt::NoModifier, at(a_oTo), 20);
    if (QScroller::hasScroller(a_poWidget))
        QTRY_VERIFY(QScroller::scroller(a_poWidget)->state() == QScroller::Inactive);
}

} // namespace NTouch
