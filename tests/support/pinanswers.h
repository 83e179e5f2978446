#pragma once

#include "common/keypad/dialoghook.h"
#include "common/keypad/pinkeyboard.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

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
