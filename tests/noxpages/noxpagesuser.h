#pragma once

// Answers the panel's dialogs as a user would: PIN pads, number pads, the text keyboard and message boxes.
#include "common/keyboard.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/pinkeyboard.h"
#include "common/messagebox.h"
#include "common/numkeyboard.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

class CNoxUser
{
public:
    CNoxUser()
    {
        NCommon::CDialogHook::setHook([this](QDialog& a_roDialog) { return answer(a_roDialog); });
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes.append(a_roBox.text());
            if (QAbstractButton* poButton = a_roBox.button(m_bYes ? QMessageBox::Yes : QMessageBox::No))
                poButton->click();
            else if (QAbstractButton* poOk = a_roBox.button(QMessageBox::Ok))
                poOk->click();
            else
                a_roBox.reject();
            return true;
        });
    }
    ~CNoxUser()
    {
        NCommon::CDialogHook::setHook(nullptr);
        CMessageBox::setHook(nullptr);
    }
    CNoxUser(const CNoxUser&) = delete;
    CNoxUser& operator=(const CNoxUser&) = delete;

    // PIN pads in turn; an empty entry (or none left) cancels.
    QStringList m_oPins;
    // The wait each PIN pad imposed, in seconds.
    QList<int> m_oWaits;
    // Number pads in turn, typed after Clear; an empty entry (or none left) cancels.
    QStringList m_oNumbers;
    // Text keyboards in turn: the text is cleared, then the characters typed; an empty entry cancels.
    // Characters: digits and letters (typed in lower case).
    QStringList m_oTexts;
    // Characters the text keyboards ended with.
    QStringList m_oTyped;
    QStringList m_oBoxes;
    // The title each number pad opened with.
    QStringList m_oPadTitles;
    bool m_bYes = true;
    int m_iDialogs = 0;

private:
    static void press(QDialog& a_roDialog, const QString& a_oName)
    {
        if (auto* poButton = a_roDialog.findChild<QAbstractButton*>(a_oName))
            poButton->click();
    }

    bool answer(QDialog& a_roDialog)
    {
        ++m_iDialogs;
        if (auto* poPad = qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog)) {
            m_oWaits.append(poPad->isWaiting() ? poPad->countdown() : 0);
            const QString oPin = m_oPins.isEmpty() ? QString() : m_oPins.takeFirst();
            if (oPin.isEmpty()) {
                press(a_roDialog, QStringLiteral("btnCancel"));
                return true;
            }
            while (poPad->isWaiting())
                poPad->evDelay();
            for (const QChar cDigit : oPin)
                press(a_roDialog, QStringLiteral("btnNum") + cDigit);
            press(a_roDialog, QStringLiteral("btnOk"));
            return true;
        }
        if (qobject_cast<NCommon::CNumKeyboard*>(&a_roDialog)) {
            m_oPadTitles.append(a_roDialog.windowTitle());
            const QString oNumber = m_oNumbers.isEmpty() ? QString() : m_oNumbers.takeFirst();
            if (oNumber.isEmpty()) {
                press(a_roDialog, QStringLiteral("btnCancel"));
                return true;
            }
            press(a_roDialog, QStringLiteral("btnClear"));
            for (const QChar cChar : oNumber) {
                if (cChar == QLatin1Char('-'))
                    press(a_roDialog, QStringLiteral("btnMinus"));
                else if (cChar == QLatin1Char('.'))
                    press(a_roDialog, QStringLiteral("btnPoint"));
                else
                    press(a_roDialog, QStringLiteral("btnNum") + cChar);
            }
            press(a_roDialog, QStringLiteral("btnOk"));
            // OK does nothing for a number outside the pad's range: the user gives up.
            if (a_roDialog.result() != QDialog::Accepted)
                a_roDialog.reject();
            return true;
        }
        if (auto* poKeyboard = qobject_cast<NCommon::CKeyboard*>(&a_roDialog)) {
            const QString oText = m_oTexts.isEmpty() ? QString() : m_oTexts.takeFirst();
            if (oText.isEmpty()) {
                press(a_roDialog, QStringLiteral("btnCancel"));
                return true;
            }
            for (int i = 0; i < 300; ++i)
                press(a_roDialog, QStringLiteral("btnBackspace"));
            for (const QChar cChar : oText) {
                if (cChar.isDigit())
                    press(a_roDialog, QStringLiteral("btnNum") + cChar);
                else
                    press(a_roDialog, QStringLiteral("btnChar") + cChar.toUpper());
            }
            m_oTyped.append(poKeyboard->getText());
            press(a_roDialog, QStringLiteral("btnAccept"));
            return true;
        }
        return false;
    }
};
