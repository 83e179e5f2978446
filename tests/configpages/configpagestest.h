#pragma once

// Shared seams of the set-up page tests: answers for the modal dialogs and message boxes in the order they come.

#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <functional>

namespace NConfigPagesTest {

// Each dialog that would run modally takes the next answer; with none left it is rejected.
class CAnswers
{
public:
    using TAnswer = std::function<void(QDialog&)>;

    CAnswers()
    {
        NCommon::CDialogHook::setHook([this](QDialog& a_roDialog) {
            m_oDialogs << a_roDialog.metaObject()->className();
            if (m_oAnswers.isEmpty())
                a_roDialog.reject();
            else
                m_oAnswers.takeFirst()(a_roDialog);
            return true;
        });
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            const QMessageBox::StandardButton eButton =
                m_oBoxAnswers.isEmpty() ? QMessageBox::Ok : m_oBoxAnswers.takeFirst();
            if (QAbstractButton* poButton = a_roBox.button(eButton))
                poButton->click();
            else if (QAbstractButton* poDefault = a_roBox.button(QMessageBox::No))
                poDefault->click();
            else
                a_roBox.close();
            return true;
        });
    }
    ~CAnswers()
    {
        NCommon::CDialogHook::setHook(nullptr);
        CMessageBox::setHook(nullptr);
    }
    void add(const TAnswer& a_oAnswer) { m_oAnswers << a_oAnswer; }
    // The button a question or confirmation box gets (Ok for plain boxes).
    void addBox(QMessageBox::StandardButton a_eButton) { m_oBoxAnswers << a_eButton; }

    QStringList m_oDialogs;
    QStringList m_oBoxes;

private:
    QList<TAnswer> m_oAnswers;
    QList<QMessageBox::StandardButton> m_oBoxAnswers;
};

} // namespace NConfigPagesTest
