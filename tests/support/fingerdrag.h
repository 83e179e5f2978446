#pragma once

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
    QTest::mouseRelease(poWindow, Qt::LeftButton, Qt::NoModifier, at(a_oTo), 20);
    if (QScroller::hasScroller(a_poWidget))
        QTRY_VERIFY(QScroller::scroller(a_poWidget)->state() == QScroller::Inactive);
}

} // namespace NTouch
