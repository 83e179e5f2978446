#pragma once

#include "ui_messagelogdialog.h"

#include <QDialog>
#include <QPointer>

namespace NCommunication {
namespace NCANopen {
class IRyxCommunicationHandler;
}
} // namespace NCommunication

namespace NRYX {
namespace NRYX4 {

// "Actions" of the message log: acknowledge the controller's alarms or operational errors (Operator level),
// switch automatic scrolling.
class CMessageLogDialog : public QDialog, public Ui::CMessageLogDialog
{
    Q_OBJECT

public:
    CMessageLogDialog(QWidget* a_poParent, bool a_bAutoScroll);

signals:
    void evActivateScolling(bool a_bActive);

public slots:
    void onConfirmAlerts();
    void onConfirmErrors();
    void onScolling(int a_eState);

private:
    // Sends a command off the GUI thread; a_poButton waits for it.
    void send(QAbstractButton* a_poButton, bool (NCommunication::NCANopen::IRyxCommunicationHandler::*a_pCommand)());

    QPointer<NCommunication::NCANopen::IRyxCommunicationHandler> m_poRyxHandler;
    // The device sessions' count as it opened (CDeviceRequests::sessionCount).
    quint64 m_u64Opened = 0;
};

} // namespace NRYX4
} // namespace NRYX
