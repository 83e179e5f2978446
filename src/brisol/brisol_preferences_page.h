#pragma once

#include "brisolcommon.h"

#include "common/basepage.h"

#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace NBrisol {

// The knock controller's per-device options: sensor order, trip inversion, warning and error outputs. Every
// change goes to the handler and into "Configuration.xml" at once.
class CBrisolPreferencesPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CBrisolPreferencesPage(QWidget* a_poParent);

    // "3-1-2" for the order 3, 1, 2; empty for none.
    static QString orderText(const QVector<int>& a_roOrder);
    // "TripInversion;WarningOutput;ErrorOutput;3,1,2" with what is set.
    static QString optionString(bool a_bTripInversion, bool a_bWarning, bool a_bError, const QVector<int>& a_roOrder);
    QLineEdit* orderField() const { return m_poSetup; }
    QCheckBox* tripBox() const { return m_poTrip; }
    QCheckBox* warningBox() const { return m_poWarning; }
    QCheckBox* errorBox() const { return m_poError; }
    QPushButton* setButton() const { return m_poSet; }

public slots:
    void onSetButton();
    void onTripState();
    void onErrorOutputState();
    void onWarningOutputState();

private:
    void additionalInfoToConfig();

    CBrisolCommunicationHandler* m_poHandler;
    QVector<int> m_aiSensorOrder;
    QLineEdit* m_poSetup;
    QPushButton* m_poSet;
    QCheckBox* m_poTrip;
    QCheckBox* m_poWarning;
    QCheckBox* m_poError;
};

} // namespace NBrisol
