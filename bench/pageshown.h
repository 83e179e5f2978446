#pragma once

// A page shown as the panel shows it: 800 x 480, laid out and painted. The clock stops once the page's window has
// been painted (the page itself among what was drawn) and the middle of the drawn picture is opaque.

#include <QBackingStore>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include "eventloopprobe.h"

namespace NBench {

class CShownPage : public QObject
{
public:
    // Shows a_poPage (not owned); its time runs from a_roSince.
    CShownPage(QWidget* a_poPage, const QElapsedTimer& a_roSince) : m_poPage(a_poPage), m_oSince(a_roSince)
    {
        a_poPage->resize(800, 480);
        // The native window first, so that its first expose, which paints, passes the filter.
        a_poPage->winId();
        a_poPage->installEventFilter(this);
        if (QWindow* poWindow = a_poPage->windowHandle())
            poWindow->installEventFilter(this);
        a_poPage->show();
    }
    ~CShownPage() override
    {
        if (m_poPage == nullptr)
            return;
        m_poPage->removeEventFilter(this);
        if (QWindow* poWindow = m_poPage->windowHandle())
            poWindow->removeEventFilter(this);
    }
    // The page has gone before this watcher.
    void forget() { m_poPage = nullptr; }
    bool painted() const { return m_dPaintedMs >= 0; }
    // From a_roSince to the first paint with a drawn pixel; -1 until then.
    double paintedMs() const { return m_dPaintedMs; }
    // The GUI thread's clock at that paint (CThreadClock::read): its nanoseconds on a processor and queued for one;
    // false before the paint or when the kernel does not tell.
    bool paintedSchedstat(qint64& a_ri64CpuNs, qint64& a_ri64QueueNs) const
    {
        a_ri64CpuNs = m_i64CpuNs;
        a_ri64QueueNs = m_i64QueueNs;
        return m_bSchedstat;
    }
    bool waitPainted(int a_iMs)
    {
        runEventLoop(a_iMs, [this] { return painted(); });
        return painted();
    }

protected:
    bool eventFilter(QObject* a_poObject, QEvent* a_poEvent) override
    {
        if (m_poPage == nullptr || painted())
            return false;
        if (a_poObject == m_poPage) {
            if (a_poEvent->type() == QEvent::Paint)
                m_bPageDrew = true;
            return false;
        }
        if (a_poEvent->type() != QEvent::Expose && a_poEvent->type() != QEvent::UpdateRequest)
            return false;
        // The window paints its widgets in this event: let it, then look at what it drew.
        m_bPageDrew = false;
        static_cast<QObject*>(a_poObject)->event(a_poEvent);
        if (m_bPageDrew && drawnPixel()) {
            m_dPaintedMs = double(m_oSince.nsecsElapsed()) / 1e6;
            m_bSchedstat = CThreadClock::read(m_i64CpuNs, m_i64QueueNs);
        }
        return true;
    }

private:
    bool drawnPixel() const
    {
        QBackingStore* poStore = m_poPage->backingStore();
        const auto* poImage = poStore ? dynamic_cast<const QImage*>(poStore->paintDevice()) : nullptr;
        if (poImage == nullptr || poImage->isNull())
            return false;
        return qAlpha(poImage->pixel(poImage->width() / 2, poImage->height() / 2)) == 255;
    }

    QWidget* m_poPage;
    QElapsedTimer m_oSince;
    bool m_bPageDrew = false;
    double m_dPaintedMs = -1;
    bool m_bSchedstat = false;
    qint64 m_i64CpuNs = 0;
    qint64 m_i64QueueNs = 0;
};

} // namespace NBench
