#pragma once

#include <QList>
#include <QObject>

// What a signal that another thread emits brought, taken on the thread that made the recorder: a device's process
// data and refresh notices are emitted on the bus thread. Queued here, the test reads and clears them without racing
// that thread, as it would with a QSignalSpy, which appends on the emitting thread.

// The first argument of each emission.
template <typename TValue>
class CQueuedValues : public QObject
{
public:
    template <typename TSender, typename TSignal>
    CQueuedValues(const TSender* a_poSender, TSignal a_pfSignal)
    {
        connect(
            a_poSender, a_pfSignal, this, [this](TValue a_tValue) { m_aValues.append(a_tValue); },
            Qt::QueuedConnection);
    }
    bool isEmpty() const { return m_aValues.isEmpty(); }
    TValue last() const { return m_aValues.last(); }
    const QList<TValue>& values() const { return m_aValues; }
    void clear() { m_aValues.clear(); }

private:
    QList<TValue> m_aValues;
};

// How many emissions came.
class CQueuedCount : public QObject
{
public:
    template <typename TSender, typename TSignal>
    CQueuedCount(const TSender* a_poSender, TSignal a_pfSignal)
    {
        connect(
            a_poSender, a_pfSignal, this, [this]() { ++m_iCount; }, Qt::QueuedConnection);
    }
    int count() const { return m_iCount; }

private:
    int m_iCount = 0;
};
