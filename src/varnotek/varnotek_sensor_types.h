#pragma once

#include "common/basepage.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"

#include <QList>
#include <QPixmap>
#include <QVector>

class QSignalMapper;

namespace NCommon {
class CClickableLabel;
}

namespace NVarnotek {

class CScannerWrites;

// Sets the thermocouple type of the selected channels at once; each channel shows the plug of its type with
// the IEC 60584-3:2007 colours.
class CVarnotekSensorTypes : public NCommon::CBasePage
{
    Q_OBJECT

public:
    struct TTypeData
    {
        bool m_bOffered;
        char m_cLetter;
        QRgb m_uSheath; // plug colour; 0 for a type without one
    };
    static const QString m_oSTYLE_SELECTED;
    static const QString m_oSTYLE_UNSELECT;
    static const TTypeData m_TypeData[10];

    explicit CVarnotekSensorTypes(QWidget* parent);
    ~CVarnotekSensorTypes() override;

    const QList<int>& selection() const { return m_oSelection; }
    NCommon::CClickableLabel* typeLabel(int a_iChannel) const { return m_oTypeLabels.value(a_iChannel); }
    // The picture of a type (288 x 192): letter and plug, a crossed-out plug for a type without letter.
    static QPixmap picture(int a_iType);

public slots:
    void toggleChannel(int a_iChan);
    void selectClear();
    void selectGroup(int a_iGroup);
    void setType(int a_iType);
    void setDisplay(int index, NCommunication::NCANopen::CTervamicVarnotek::ESensorType type);

private:
    NCommunication::NCANopen::CTervamicVarnotek* m_poVarnotek;
    QList<int> m_oSelection;
    QVector<NCommon::CClickableLabel*> m_oTypeLabels;
    QSignalMapper* m_poChannelMapper;
    QSignalMapper* m_poGroupMapper;
    QSignalMapper* m_poTypeMapper;
    // The device writes; a selection's answers are reported once, after the last.
    CScannerWrites* m_poWrites;
    int m_iWritesWaiting = 0;
    bool m_bWritesFailed = false;
};

} // namespace NVarnotek
