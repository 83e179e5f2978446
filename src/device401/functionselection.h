#pragma once

#include "core/services/dispatcher.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QComboBox;

namespace NCommunication {
namespace NCANopen {
class CProfile401;
}
} // namespace NCommunication

namespace NDevice401 {

// The function combo boxes of one preferences page: one per channel of one kind, filled with the dispatcher
// entries of that kind. Input entries are offered on at most one channel; every change needs access level 2,
// is applied to the handler at once, and the node's function file is written when the selection goes, if the
// user changed a function: what the page only showed (defaults in place of a damaged file) is never written.
class CFunctionSelection : public QObject
{
    Q_OBJECT

public:
    CFunctionSelection(int a_iKind, NCommunication::NCANopen::CProfile401* a_poHandler, QObject* a_poParent = nullptr);
    ~CFunctionSelection() override;

    static bool isOutputKind(int a_iKind) { return a_iKind == 2 || a_iKind == 4 || a_iKind == 5; }

    void addComboBox(QComboBox* a_poComboBox);
    void insertFunction(const QString& a_oName, NCore::EDisEnum a_eId, QComboBox* a_poComboBox);
    void removeFunction(NCore::EDisEnum a_eId, QComboBox* a_poComboBox);
    NCore::EDisEnum currentFunction(int a_iChannel) const { return m_aeCurrent.value(a_iChannel, NCore::DIS_NIL); }

public slots:
    void onCurrentIndexChanged(int a_iIOIndex, int a_iIndex);
    void resetTimer();

private:
    void select(QComboBox* a_poComboBox, NCore::EDisEnum a_eId);

    NCommunication::NCANopen::CProfile401* m_poHandler;
    int m_iKind;
    QList<QPair<QString, NCore::EDisEnum>> m_aOffered;
    QList<QComboBox*> m_apComboBoxes;
    QList<NCore::EDisEnum> m_aeCurrent;
    bool m_bRestoring = false;
    bool m_bChanged = false;
};

} // namespace NDevice401

Q_DECLARE_METATYPE(NCore::EDisEnum)
