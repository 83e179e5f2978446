#pragma once

#include "common/abstractnumbersubpage.h"
#include "common/abstractsubpagefactory.h"

#include <QSet>

class QSignalMapper;

namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

class CScannerWrites;

// One kind of limit for every channel, moved together for the selected channels. The selection is shared by the
// three pages and kept while the program runs.
class CThresholdsBase : public NCommon::CAbstractNumberSubpage
{
    Q_OBJECT

public:
    CThresholdsBase(QWidget* parent, int a_iKind);
    ~CThresholdsBase() override;

    double getValue(int a_iIndex) override;
    void setValue(int a_iIndex, double a_dValue) override;
    void SelectionChanged() override;

    static QList<int> m_oSaveSelectedt;

public slots:
    void selectGroup(int a_iGroup);

protected:
    QSignalMapper* m_poGroupMapper;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
    const int m_iKind;
    CScannerWrites* m_poWrites;
    // Channels whose write waits for the device's answer: they are not stepped again before it.
    QSet<int> m_oWriting;
};

class CThresholdsShutdownHighPage : public CThresholdsBase
{
    Q_OBJECT

public:
    explicit CThresholdsShutdownHighPage(QWidget* parent);
};

class CThresholdsWarningHighPage : public CThresholdsBase
{
    Q_OBJECT

public:
    explicit CThresholdsWarningHighPage(QWidget* parent);
};

class CThresholdsWarningLowPage : public CThresholdsBase
{
    Q_OBJECT

public:
    explicit CThresholdsWarningLowPage(QWidget* parent);
};

class CThresholdFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit CThresholdFactory(QWidget* parent);
    NCommon::CAbstractSubpage* createPage() override;
};

} // namespace NVarnotek
