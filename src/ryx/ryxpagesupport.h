#pragma once

#include "common/base/devicerequests.h"
#include "communication/CANopen/ryx/iryxcommunicationhandler.h"

#include <functional>

#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

class QLCDNumber;
class QTreeView;
class QwtPlot;
class QWidget;

namespace NRYX {

using NCommunication::NCANopen::IRyxCommunicationHandler;

// The ignition controller the user opened last; null (with a warning naming the caller) when the momentary device
// is missing or no ignition controller. Pages keep it guarded: the device manager may delete it while they show.
QPointer<IRyxCommunicationHandler> momentaryRyxHandler(const char* a_pcWho);

// Runs a_oTransfer with the controller in the worker of the device requests and hands its result to a_oShow in the
// GUI thread. Without a controller nothing is asked and nothing shown.
template <typename TResult>
void askController(NCommon::CDeviceRequests* a_poRequests, const QPointer<IRyxCommunicationHandler>& a_poHandler,
                   std::function<TResult(IRyxCommunicationHandler*)> a_oTransfer,
                   std::function<void(const TResult&)> a_oShow)
{
    IRyxCommunicationHandler* poHandler = a_poHandler.data();
    if (poHandler == nullptr)
        return;
    a_poRequests->request<TResult>(
        poHandler, [poHandler, a_oTransfer] { return a_oTransfer(poHandler); }, std::move(a_oShow));
}

// A read with a success flag, as the controller reads give it.
template <typename TValue>
struct TRead
{
    bool m_bRead = false;
    TValue m_tValue{};
};

// Asks the controller for the misfire history of both banks; a_oDone gets it, with its success flag, in the GUI
// thread.
void askMisfireHistory(NCommon::CDeviceRequests* a_poRequests, const QPointer<IRyxCommunicationHandler>& a_poHandler,
                       std::function<void(const TRead<NCommunication::NCANopen::TBankOutputFlags>&)> a_oDone);

// Resets the controller's misfire counters, which the user confirmed in a question that opened at a_u64Decided
// (CDeviceRequests::sessionCount), once the Operator level is granted (a PIN may be asked now); the reset is asked
// at that moment. a_oDone gets, in the GUI thread, whether the controller reset them.
void resetMisfires(NCommon::CDeviceRequests* a_poRequests, const QPointer<IRyxCommunicationHandler>& a_poHandler,
                   quint64 a_u64Decided, std::function<void(const bool&)> a_oDone);

// The layout of the outputs and their names and labels as the pages show them, read together.
struct TOutputLayout
{
    bool m_bRead = false;
    NCommunication::NCANopen::TOutputConfiguration m_oConfig;
    QVector<QString> m_aNames;
    QVector<QString> m_aLabels;
};
TOutputLayout readOutputLayout(IRyxCommunicationHandler* a_poHandler);

// The layout of the outputs as far as it is known without a transfer, for pages that open in the GUI thread: the
// one read at bring-up, or the controller model's default until it has been read (false then).
bool knownOutputLayout(IRyxCommunicationHandler* a_poHandler, NCommunication::NCANopen::TOutputConfiguration& a_roConfig);

// Where output i of a controller goes on the pages: its bank (0 A, 1 B) and, on two-column pages, its side.
// Even outputs fill the left half, odd ones the right half, in row i / 2.
int bankOfOutput(int a_iOutput, const NCommunication::NCANopen::TOutputConfiguration& a_roConfig);

// The text a page shows for a value that could not be read or has not arrived yet.
extern const QString g_oNO_VALUE;

// What a page says after a write that had no answer: the controller may have taken it or not.
QString noAnswerText();
// In the worker, right after a write: first whether the controller took it, second whether one not taken had no
// answer (its outcome is unknown).
QPair<bool, bool> writeOutcome(bool a_bTaken);

// A seven-segment display of the pages: flat segments, "---" until a value arrives.
QLCDNumber* newDisplay(QWidget* a_poParent, int a_iDigits = 5);

// Shows a text on a display and keeps it, so that it can be read back (a display only keeps numbers).
void showText(QLCDNumber* a_poDisplay, const QString& a_oText);
QString shownText(const QLCDNumber* a_poDisplay);

// A signed angle as the pages show it: the magnitude with one decimal.
QString angleMagnitude(TFloat32 a_f32Angle);

// Whether the handler's record of the latest process data holds received values; before the first process data it
// only holds zeros, which the pages do not show.
bool hasProcessData(const NCommunication::NCANopen::TLiveValues& a_roValues);

// Output names under the bars of a chart: smaller and slanted when more bars than fit their names side by side.
void fitCategoryLabels(QwtPlot* a_poPlot, int a_iBars);

// Wraps the text of one column of a view, which takes the width the other columns leave, and lets its rows grow
// with the text whenever a column width changes (a tree view measures its rows without their column widths). The other
// cells of a row stay in sight as long as any part of the row does.
void wrapRowsToColumns(QTreeView* a_poView, int a_iColumn);

} // namespace NRYX
