#pragma once

#include "common/abstractsubpage.h"
#include "common/abstractsubpagefactory.h"
#include "common/base/types.h"

#include <QList>
#include <QVector>

class QCheckBox;
class QGroupBox;
class QSignalMapper;

namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

class CScannerWrites;

// One on/off property of every channel as a check box per channel; each click goes to the handler at once.
class CVarnotekActivationBase : public NCommon::CAbstractSubpage
{
    Q_OBJECT

public:
    explicit CVarnotekActivationBase(QWidget* parent);
    ~CVarnotekActivationBase() override;

    void Init();
    QCheckBox* checkBox(int a_iChannel) const { return m_oCheckBoxes.value(a_iChannel); }

    virtual bool getChannelState(int a_iChannel) = 0;
    virtual void setChannelState(int a_iChannel, bool a_bOn) = 0;

public slots:
    void onCheckbox(int a_iChannelNumber);

protected:
    // A save that did not reach the file is shown.
    void reportSave();

    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
    QGroupBox* m_poGroupBox;
    QSignalMapper* m_poMapper;
    QVector<QCheckBox*> m_oCheckBoxes;
    // The device writes of the activation page.
    CScannerWrites* m_poWrites;
};

class CChannelActivationPage : public CVarnotekActivationBase
{
    Q_OBJECT

public:
    explicit CChannelActivationPage(QWidget* parent);
    bool getChannelState(int a_iChannel) override;
    void setChannelState(int a_iChannel, bool a_bOn) override;
};

// The warning (or error) routing list: channel numbers counted from 1.
class CChannelOutputPage : public CVarnotekActivationBase
{
    Q_OBJECT

public:
    CChannelOutputPage(QWidget* parent, bool a_bError);
    bool getChannelState(int a_iChannel) override;
    void setChannelState(int a_iChannel, bool a_bOn) override;

protected:
    bool m_bError;
    QList<int> m_oChannels;
};

class CChannelWarningPage : public CChannelOutputPage
{
    Q_OBJECT

public:
    explicit CChannelWarningPage(QWidget* parent) : CChannelOutputPage(parent, false) {}
};

class CChannelErrorPage : public CChannelOutputPage
{
    Q_OBJECT

public:
    explicit CChannelErrorPage(QWidget* parent) : CChannelOutputPage(parent, true) {}
};

class CChannelGroupPage : public CVarnotekActivationBase
{
    Q_OBJECT

public:
    CChannelGroupPage(QWidget* parent, TInt a_iGroup);
    bool getChannelState(int a_iChannel) override;
    void setChannelState(int a_iChannel, bool a_bOn) override;

private:
    int m_iGroup;
    QList<int> m_oChannels;
};

class CActivationFactory : public NCommon::IAbstractSubpageFactory
{
public:
    explicit CActivationFactory(QWidget* parent);
    NCommon::CAbstractSubpage* createPage() override;
};

} // namespace NVarnotek
