#pragma once

// Shared seams of the set-up page tests: answers for the modal dialogs and message boxes in the order they come.

#include "common/base/deviceinfo.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "config/pages/devicesconfiguration.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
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

// The add/edit dialog's answer: choose the type, then the node id (0: keep what the type gives), then "Save".
inline CAnswers::TAnswer choose(const QString& a_oType, int a_iNodeId)
{
    return [a_oType, a_iNodeId](QDialog& a_roDialog) {
        auto& roDialog = static_cast<NConfig::CDevicesConfiguration&>(a_roDialog);
        const QList<QListWidgetItem*> oItems = roDialog.listType->findItems(a_oType, Qt::MatchExactly);
        if (oItems.size() != 1) {
            a_roDialog.reject();
            return;
        }
        roDialog.listType->setCurrentItem(oItems.first());
        if (a_iNodeId != 0)
            roDialog.nodeIdEntry()->setValue(a_iNodeId);
        roDialog.btnSave->click();
    };
}

// Type names and node ids of a device list, sorted.
inline QStringList listed(const QList<NConfig::CDeviceInfo>& a_roDevices)
{
    QStringList oResult;
    for (const NConfig::CDeviceInfo& roDevice : a_roDevices)
        oResult << QStringLiteral("%1:%2").arg(roDevice.getTypeName()).arg(roDevice.m_u16NodeId);
    oResult.sort();
    return oResult;
}

} // namespace NConfigPagesTest
