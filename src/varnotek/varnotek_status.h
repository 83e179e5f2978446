#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"

#include <QList>
#include <QPair>

class QGridLayout;
class QGroupBox;
class QLCDNumber;
class QTimer;

namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// The scanner's internal values read by SDO: error react delay, supply voltage, ADC filter, start-up mode.
class CSystemPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CSystemPage(QWidget* parent);
    ~CSystemPage() override;

    QLCDNumber* display(int a_iRow) const { return m_oRows.value(a_iRow).second; }

public slots:
    void Update();

private:
    QList<QPair<QString, QLCDNumber*>> m_oRows;
    QGroupBox* m_poGroupBox;
    QTimer* m_poTimer;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

// The two reference junctions' input values and the channels' auto-correct flags as two 10-bit words.
class CColdJunctionPage : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CColdJunctionPage(QWidget* parent);
    ~CColdJunctionPage() override;

    static QLCDNumber* createLcd(QWidget* a_poParent);
    QLCDNumber* inputDisplay(int a_iBlock) const { return m_apInput[a_iBlock]; }
    QLCDNumber* autoCorrectDisplay(int a_iBlock) const { return m_apAutoCorrect[a_iBlock]; }

public slots:
    void Update();

private:
    QGroupBox* m_poGroupBox;
    QLCDNumber* m_apInput[2];
    QLCDNumber* m_apAutoCorrect[2];
    QTimer* m_poTimer;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

class CStatusPageFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit CStatusPageFactory(QWidget* parent);
    NCommon::CAbstractSubpage* createPage() override;
};

} // namespace NVarnotek
