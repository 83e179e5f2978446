#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace NCommon {

// Finger scrolling for every scroll area and item view of the program: a drag with the finger (or the left mouse
// button) moves the contents and lets them run on, a short tap still reaches the row under it. Lists with a wipe
// rule of their own (CFingerListWidget) and the pop-up lists of combo boxes keep their own handling.
class CKineticScrolling : public QObject
{
    Q_OBJECT

public:
    // Installs the one filter on the application (once; later calls do nothing). Scroll areas polished from then
    // on scroll by finger.
    static void install();

    // Makes a_poArea scroll by finger unless it keeps its own handling; returns whether it does now.
    static bool enable(QAbstractScrollArea* a_poArea);

protected:
    bool eventFilter(QObject* a_poWatched, QEvent* a_poEvent) override;

private:
    using QObject::QObject;
};

} // namespace NCommon
