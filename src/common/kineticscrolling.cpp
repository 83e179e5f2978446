#include "kineticscrolling.h"

#include "fingerlistwidget.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScroller>
#include <QScrollerProperties>

namespace NCommon {

namespace {
bool keepsOwnHandling(const QAbstractScrollArea* a_poArea)
{
    if (qobject_cast<const CFingerListWidget*>(a_poArea))
        return true;
    // A combo box's list opens and closes on the press and release of one touch.
    for (const QWidget* poUp = a_poArea->parentWidget(); poUp; poUp = poUp->parentWidget())
        if (qobject_cast<const QComboBox*>(poUp) || poUp->inherits("QComboBoxPrivateContainer"))
            return true;
    return a_poArea->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
           && a_poArea->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
}
} // namespace

void CKineticScrolling::install()
{
    static CKineticScrolling* s_poFilter = nullptr;
    if (s_poFilter || !qApp)
        return;
    s_poFilter = new CKineticScrolling(qApp);
    qApp->installEventFilter(s_poFilter);
}

bool CKineticScrolling::enable(QAbstractScrollArea* a_poArea)
{
    if (!a_poArea || keepsOwnHandling(a_poArea))
        return false;
    QWidget* poViewport = a_poArea->viewport();
    if (QScroller::hasScroller(poViewport))
        return true;
    // The contents follow the finger pixel by pixel; a view stepping whole rows would jump a row per pixel.
    if (auto* poView = qobject_cast<QAbstractItemView*>(a_poArea)) {
        poView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        poView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    QScroller::grabGesture(poViewport, QScroller::LeftMouseButtonGesture);
    QScrollerProperties oProperties = QScroller::scroller(poViewport)->scrollerProperties();
    // The contents stop at their ends instead of bouncing: a panel beside an engine, not a phone.
    oProperties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                                QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    oProperties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(poViewport)->setScrollerProperties(oProperties);
    return true;
}

bool CKineticScrolling::eventFilter(QObject* a_poWatched, QEvent* a_poEvent)
{
    if (a_poEvent->type() == QEvent::Polish)
        if (auto* poArea = qobject_cast<QAbstractScrollArea*>(a_poWatched))
            enable(poArea);
    return false;
}

} // namespace NCommon
