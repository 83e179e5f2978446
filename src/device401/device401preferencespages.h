/*
 * Declares the common base of the function preferences pages and one derived page for each kind of
 * channel. The base constructor is protected, so a page is created through a derived class, which
 * supplies the kind and headline. The derived classes add no state of their own.
 */
#pragma once

#include "common/basepage.h"

namespace NCommunication {
namespace NCANopen {
class CProfile401;
}
} // namespace NCommunication

namespace NDevice401 {

// A forward declaration is enough, as the header only passes the pointer on.
class CFunctionSelection;

// A page binding every channel of one kind to a dispatcher function; leaving it writes the function file.
class CDevice401FunctionPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    ~CDevice401FunctionPage() override;
    // The page keeps ownership; the pointer is valid only as long as the page.
    CFunctionSelection* selection() const { return m_poSelection; }

protected:
    CDevice401FunctionPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent, int a_iKind,
                           const QString& a_oHeadline);

    NCommunication::NCANopen::CProfile401* m_poHandler;

private:
    // Created by the constructor and deleted by the destructor.
    CFunctionSelection* m_poSelection;
};

class CDevice401DigitalInputsPreferencesPage : public CDevice401FunctionPage
{
    Q_OBJECT
public:
    CDevice401DigitalInputsPreferencesPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
};

class CDevice401DigitalOutputsPreferencesPage : public CDevice401FunctionPage
{
    Q_OBJECT
public:
    CDevice401DigitalOutputsPreferencesPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
};

class CDevice401AnalogInputsPreferencesPage : public CDevice401FunctionPage
{
    Q_OBJECT
public:
    CDevice401AnalogInputsPreferencesPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
};

class CDevice401AnalogOutputsPreferencesPage : public CDevice401FunctionPage
{
    Q_OBJECT
public:
    CDevice401AnalogOutputsPreferencesPage(NCommunication::NCANopen::CProfile401* a_poHandler, QWidget* a_poParent);
};

} // namespace NDevice401
