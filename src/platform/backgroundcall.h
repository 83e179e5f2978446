#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>

namespace NPlatform {

// Runs work that waits for outside programs (or anything else slow) beside the GUI thread and hands its result to
// the GUI thread. The result goes to a_fnDone only while a_poContext (an object of the GUI thread, usually the page
// or dialog that asked) still exists: leaving a page never waits, and a late answer is dropped. The work runs on a
// thread of its own and must not touch widgets; it gets copies of what it needs. Called off the GUI thread (a worker
// with no event loop of the GUI's), the work runs at once and a_fnDone is called before this returns.
class CBackgroundCall
{
public:
    template <typename FWork, typename FDone>
    static void run(QObject* a_poContext, FWork a_fnWork, FDone a_fnDone)
    {
        using TResult = std::invoke_result_t<FWork&>;
        start(a_poContext, [fnWork = std::move(a_fnWork), fnDone = std::move(a_fnDone)]() mutable {
            if constexpr (std::is_void_v<TResult>) {
                fnWork();
                return std::function<void()>(fnDone);
            } else {
                return std::function<void()>([fnDone, oResult = fnWork()]() mutable { fnDone(oResult); });
            }
        });
    }

    // How long the application object's end waits for work still running.
    static constexpr int m_iEND_WAIT_MS = 5000;

    // Calls in progress (for tests and the benchmark, which wait for them to end).
    static int running();

private:
    // a_fnWork runs beside the GUI thread and gives what is to be called on it.
    static void start(QObject* a_poContext, std::function<std::function<void()>()> a_fnWork);
};

} // namespace NPlatform
