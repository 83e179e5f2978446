/*
 * Lets the user edit the sensor order, the trip inversion and the two binary outputs of a knock
 * controller. The page starts with the values of the communication handler; each change goes to
 * that handler first, and then all settings together are written as one option string into the
 * system configuration and saved. The handler is therefore the source of the three switches, while
 * the page keeps its own copy of the sensor order. Without a handler the form is disabled, and the
 * slots rely on that.
 */
#include "brisol_preferences_page.h"

#include "common/keypad20.h"
#include "common/messagebox.h"
#include "config/systemconfiguration.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace NBrisol {

namespace {
// Runs the keypad with the given order as its starting value. Only a result of 1 changes
// a_roOrder; after any other result the caller's vector is as before.
bool runKeypad(QVector<int>& a_roOrder)
{
    NCommon::CKeypad20 oKeypad(QVector<int>(20, 0), nullptr);
    oKeypad.setSensorOrder(a_roOrder);
    if (oKeypad.exec() != 1)
        return false;
    a_roOrder = oKeypad.getSensorOrder();
    return true;
}
} // namespace

// The entries 1, 3, 2 become "1-3-2". An empty order gives an empty text, and the field then shows
// its placeholder "not set".
QString CBrisolPreferencesPage::orderText(const QVector<int>& a_roOrder)
{
    QStringList oParts;
    for (int iEntry : a_roOrder)
        oParts << QString::number(iEntry);
    return oParts.join(QLatin1Char('-'));
}

// Puts the names of the active switches first, each closed by a semicolon, then the order with
// commas. Trip inversion and error output on, warning off and the order 1, 3, 2 give
// "TripInversion;ErrorOutput;1,3,2". The replacement touches every minus sign, so the entries must
// not be negative; onSetButton keeps none below 1.
QString CBrisolPreferencesPage::optionString(bool a_bTripInversion, bool a_bWarning, bool a_bError,
                                             const QVector<int>& a_roOrder)
{
    QString oText;
    if (a_bTripInversion)
        oText += QStringLiteral("TripInversion;");
    if (a_bWarning)
        oText += QStringLiteral("WarningOutput;");
    if (a_bError)
        oText += QStringLiteral("ErrorOutput;");
    return oText + orderText(a_roOrder).replace(QLatin1Char('-'), QLatin1Char(','));
}

CBrisolPreferencesPage::CBrisolPreferencesPage(QWidget* a_poParent)
    : NCommon::CBasePage(a_poParent, false, eHEADLINE_DEVICE),
      m_poHandler(momentaryKnockHandler("CBrisolPreferencesPage")), m_poSetup(new QLineEdit),
      m_poSet(new QPushButton(tr("Set"))), m_poTrip(new QCheckBox(tr("Invert Trip Signal"))),
      m_poWarning(new QCheckBox(tr("Warning on Knocking"))), m_poError(new QCheckBox(tr("Error on Trip")))
{
    auto* poForm = new QWidget;
    poForm->setObjectName(QStringLiteral("CBrisolPreferences"));
    auto* poLayout = new QVBoxLayout(poForm);
    poLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Builds a titled box, adds it to the form and returns the box's inner layout, so that the
    // caller can put its controls below the label. The boxes appear in the order of the calls.
    auto group = [&](const char* a_pcBox, const char* a_pcLayout, const char* a_pcLabel, const QString& a_oLabel) {
        auto* poBox = new QGroupBox;
        poBox->setObjectName(QString::fromLatin1(a_pcBox));
        auto* poInner = new QVBoxLayout(poBox);
        poInner->setObjectName(QString::fromLatin1(a_pcLayout));
        auto* poLabel = new QLabel(a_oLabel);
        poLabel->setObjectName(QString::fromLatin1(a_pcLabel));
        poInner->addWidget(poLabel);
        poLayout->addWidget(poBox);
        return poInner;
    };
    QVBoxLayout* poOrder = group("boxSensorOrder", "verticalLayout_2", "lblOrder", tr("Sensor Order"));
    m_poSetup->setObjectName(QStringLiteral("txtSetup"));
    m_poSetup->setPlaceholderText(tr("not set"));
    m_poSetup->setReadOnly(true);
    m_poSet->setObjectName(QStringLiteral("btnSet"));
    // Large enough for a gloved finger.
    m_poSet->setMinimumSize(100, 48);
    // The application style sheet's button rule would shrink it again.
    m_poSet->setStyleSheet(QStringLiteral("QPushButton#btnSet { min-width: 100px; min-height: 48px; }"));
    for (QCheckBox* poBox : {m_poTrip, m_poWarning, m_poError})
        poBox->setMinimumHeight(48);
    auto* poOrderRow = new QHBoxLayout;
    poOrderRow->addWidget(m_poSetup, 1);
    poOrderRow->addWidget(m_poSet);
    poOrder->addLayout(poOrderRow);
    QVBoxLayout* poTrip = group("boxTrip", "verticalLayout_3", "lblTrip", tr("Trip Handling"));
    m_poTrip->setObjectName(QStringLiteral("cboxTrip"));
    poTrip->addWidget(m_poTrip);
    QVBoxLayout* poOutputs = group("boxOutputs", "verticalLayout_4", "label", tr("Binary Outputs"));
    auto* poRow = new QHBoxLayout;
    poRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_poWarning->setObjectName(QStringLiteral("cboxWarning"));
    m_poError->setObjectName(QStringLiteral("cboxError"));
    poRow->addWidget(m_poWarning);
    poRow->addWidget(m_poError);
    poOutputs->addLayout(poRow);
    poLayout->addStretch(1);
    setHeadline(tr("Preferences"));
    addPageWidget(poForm);

    if (m_poHandler) {
        // Read before the signals are connected and before the order is shown, so the page opens
        // with the handler's current values.
        m_aiSensorOrder = m_poHandler->getSensorOrder();
        m_poTrip->setChecked(m_poHandler->isTripInversion());
        m_poError->setChecked(m_poHandler->isErrorOutput());
        m_poWarning->setChecked(m_poHandler->isWarningOutput());
    } else {
        // The slots use the handler without testing it; a disabled form cannot be clicked, which
        // keeps them from running without one.
        poForm->setEnabled(false);
    }
    m_poSetup->setText(orderText(m_aiSensorOrder));
    // clicked comes from the user's action only, not from setChecked, so filling in the boxes
    // never writes the configuration.
    connect(m_poSet, &QPushButton::clicked, this, &CBrisolPreferencesPage::onSetButton);
    connect(m_poTrip, &QCheckBox::clicked, this, &CBrisolPreferencesPage::onTripState);
    connect(m_poError, &QCheckBox::clicked, this, &CBrisolPreferencesPage::onErrorOutputState);
    connect(m_poWarning, &QCheckBox::clicked, this, &CBrisolPreferencesPage::onWarningOutputState);
}

// The handler must be set first, because additionalInfoToConfig reads the switches back from it
// and not from the check boxes. The two output slots below follow the same order.
void CBrisolPreferencesPage::onTripState()
{
    m_poHandler->setTripInversion(m_poTrip->isChecked());
    additionalInfoToConfig();
}

void CBrisolPreferencesPage::onErrorOutputState()
{
    m_poHandler->setErrorOutput(m_poError->isChecked());
    additionalInfoToConfig();
}

void CBrisolPreferencesPage::onWarningOutputState()
{
    m_poHandler->setWarningOutput(m_poWarning->isChecked());
    additionalInfoToConfig();
}

void CBrisolPreferencesPage::onSetButton()
{
    // The keypad works on a copy, so a cancelled input leaves the page, the handler and the
    // configuration unchanged.
    QVector<int> aiOrder = m_aiSensorOrder;
    if (!runKeypad(aiOrder))
        return;
    // Only the sensors that exist, each at a position that exists.
    QVector<int> aiChecked;
    // Entries outside 1 to m_iSENSORS are dropped and the later ones move up: with at least three
    // sensors, 3, 0, 1 becomes 3, 1. Entries beyond the number of sensors are cut off, and a
    // number entered twice stays twice.
    for (int iEntry : aiOrder)
        if (iEntry >= 1 && iEntry <= CBrisolCommunicationHandler::m_iSENSORS
            && aiChecked.size() < CBrisolCommunicationHandler::m_iSENSORS)
            aiChecked.append(iEntry);
    // The member has to be updated before additionalInfoToConfig, which takes the order from here
    // and not from the handler.
    m_aiSensorOrder = aiChecked;
    m_poSetup->setText(orderText(m_aiSensorOrder));
    m_poHandler->setSensorOrder(m_aiSensorOrder);
    additionalInfoToConfig();
}

void CBrisolPreferencesPage::additionalInfoToConfig()
{
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // The string is always built from all the settings, because it carries the complete options of
    // this node; changing one switch writes the other two and the order again.
    poConfig->setDeviceOptions(m_poHandler->getNodeId(),
                               optionString(m_poHandler->isTripInversion(), m_poHandler->isWarningOutput(),
                                            m_poHandler->isErrorOutput(), m_aiSensorOrder));
    // A failed save only brings a warning: the handler keeps the new setting, and nothing is
    // rolled back here.
    if (!poConfig->save())
        CMessageBox::warning(tr("The configuration could not be saved."));
}

} // namespace NBrisol
