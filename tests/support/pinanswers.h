#pragma once

#include "access/level/accesslevel.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/pinkeyboard.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

#include <functional>

// While it lives, every PIN prompt is answered by typing the next of the given PINs (an empty one, or none left:
// Cancel); other dialogs are left to the program. The prompts are counted.
class CPinAnswers
{
public:
    explicit CPinAnswers(const QStringList& a_oPins = {}) : m_oPins(a_oPins)
    {
        NCommon::CDialogHook::setHook([this](QDialog& a_roDialog) {
            auto* poPad = qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog);
            if (poPad == nullptr)
                return false;
            ++m_iPrompts;
            const QString oPin = m_oPins.isEmpty() ? QString() : m_oPins.takeFirst();
            if (oPin.isEmpty()) {
                poPad->reject();
                return true;
            }
            for (const QChar cDigit : oPin)
                poPad->findChild<QPushButton*>(QStringLiteral("btnNum") + cDigit)->click();
            poPad->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            return true;
        });
    }
    ~CPinAnswers() { NCommon::CDialogHook::setHook(nullptr); }
    CPinAnswers(const CPinAnswers&) = delete;
    CPinAnswers& operator=(const CPinAnswers&) = delete;

    void add(const QString& a_oPin) { m_oPins.append(a_oPin); }
    int prompts() const { return m_iPrompts; }

private:
    QStringList m_oPins;
    int m_iPrompts = 0;
};

// What a_fnAct made of an access gate, run with access control on, the panel opened at a_iBefore (read only:
// nobody logged in) and every PIN prompt answered with the default PIN: the prompts it asked and the level it
// left. Access control is off again afterwards.
struct TGatePassed
{
    int m_iPrompts = 0;
    int m_iLevel = 0;
};
inline TGatePassed passGate(int a_iBefore, const std::function<void()>& a_fnAct)
{
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    poLevel->setAccessControl(true);
    CPinAnswers oPins({QStringLiteral("7391"), QStringLiteral("7391")});
    TGatePassed tPassed;
    if (a_iBefore <= NAccess::eREAD_ONLY || poLevel->login(a_iBefore)) {
        const int iBefore = oPins.prompts();
        a_fnAct();
        tPassed.m_iPrompts = oPins.prompts() - iBefore;
    }
    tPassed.m_iLevel = poLevel->getAccessLevel();
    poLevel->setAccessControl(false);
    return tPassed;
}
