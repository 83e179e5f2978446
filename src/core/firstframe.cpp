#include "firstframe.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace NCore {

namespace {

class CFirstFrameWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* a_poObject, QEvent* a_poEvent) override
    {
        if (a_poEvent->type() == QEvent::Paint) {
            a_poObject->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                qInfo() << "First frame";
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void logFirstFrame(QWidget* a_poWindow)
{
    a_poWindow->installEventFilter(new CFirstFrameWatch(a_poWindow));
}

} // namespace NCore
