#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace NCommon {

// What the user decides in a modal (a question, a keypad, a selection) belongs to the device session in which the
// modal opened: it was taken on what the screen showed then. The guard is the moment the page takes as the modal
// opens and asks what the answer sends at (NCommon::CDeviceRequests::CAskedAt): the device's gate refuses it in any
// later session, whenever the GUI thread learns of the loss or return, also where the write is built later (a step
// timer, a PIN asked after the question). Every modal of the widget kit passes here as it opens (the dialog hook and
// the message boxes' questions). When the device whose pages are open is lost, boots up, is refused or comes back,
// the shell ends every decision still open, so the screen says why: the modal closes (rejected), none of its keys
// acts any more, and its answer is no answer, whatever comes after.
class CDecision : public QObject
{
    Q_OBJECT

public:
    // The decision of a_roModal, open as long as the modal lives (owned by it). Taken once per modal.
    static CDecision* of(QWidget& a_roModal);
    // True when a device's loss came while a_roModal was open: its answer sends nothing.
    static bool ended(const QWidget& a_roModal);
    // Closes every decision open now (a popup list included); the number of modals so closed (GUI thread).
    static int endAll();
    // Decisions open now (tests).
    static int openCount();

    bool isEnded() const { return m_bEnded; }

private:
    explicit CDecision(QWidget& a_roModal);
    ~CDecision() override;

    QPointer<QWidget> m_poModal;
    bool m_bEnded = false;
};

} // namespace NCommon
