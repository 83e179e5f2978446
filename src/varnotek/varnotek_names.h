#pragma once

#include "common/basepage.h"

#include <QVector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QSignalMapper;

namespace NCommon {
class CClickableLineEdit;
}
namespace NCommunication {
namespace NCANopen {
class CTervamicVarnotek;
}
} // namespace NCommunication

namespace NVarnotek {

// Tags (5 characters) and names (20) of every channel, typed on the on-screen keyboard; each change goes into
// the record and the file at once.
class CVarnotekChannelNames : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CVarnotekChannelNames(QWidget* parent);
    ~CVarnotekChannelNames() override;

    NCommon::CClickableLineEdit* tagField(int a_iIndex) const { return m_apTags.value(a_iIndex); }
    NCommon::CClickableLineEdit* nameField(int a_iIndex) const { return m_apNames.value(a_iIndex); }

signals:
    void evConfiguration(int a_iChannelNumber);

public slots:
    void lineNameAccessed(int a_iIndex);
    void lineTagAccessed(int a_iIndex);

private:
    QSignalMapper* m_poTagMapper;
    QSignalMapper* m_poNameMapper;
    QSignalMapper* m_poConfigureMapper;
    QVector<NCommon::CClickableLineEdit*> m_apTags;
    QVector<NCommon::CClickableLineEdit*> m_apNames;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

// Names (11 characters) of the groups A to D and whether the main menu offers their average page.
class CVarnotekGroupNames : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CVarnotekGroupNames(QWidget* parent);
    ~CVarnotekGroupNames() override;

    NCommon::CClickableLineEdit* nameField(int a_iIndex) const { return m_apNames.value(a_iIndex); }
    QCheckBox* averageBox(int a_iIndex) const { return m_apAverage.value(a_iIndex); }

public slots:
    void onEditLine(int a_iLineNum);
    void onCheckbox(int a_iLineNum);

private:
    QSignalMapper* m_poNameMapper;
    QSignalMapper* m_poCheckMapper;
    QVector<NCommon::CClickableLineEdit*> m_apNames;
    QVector<QCheckBox*> m_apAverage;
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
};

} // namespace NVarnotek
