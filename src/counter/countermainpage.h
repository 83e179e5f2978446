#pragma once

#include "common/basepage.h"

#include <QVector>

class QGridLayout;
class QGroupBox;
class QSignalMapper;
class QToolButton;

namespace NCommon {
class CClickableLCD;
}

namespace NCounter {

// The overview of the operating counters: one group box per counter that counts, with its hours, optionally its
// starts, and a frame colour for counting and limit alarm. Follows the counters through evCounterChanged.
class CCounterMainPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    static QString m_GrpBoxStyle;

    CCounterMainPage(QWidget* a_poParent, uint a_uCounters);
    ~CCounterMainPage() override;

    NCommon::CClickableLCD* hoursDisplay(uint a_uCounter) const;
    NCommon::CClickableLCD* startsDisplay(uint a_uCounter) const;
    QToolButton* configButton() const { return m_poConfigButton; }

signals:
    void evSetConfig();

public slots:
    void onResetButton(int counter);
    void onSetCounter(uint counter);
    void onConfig();

private:
    struct TDisplays
    {
        NCommon::CClickableLCD* m_poHours = nullptr;
        NCommon::CClickableLCD* m_poStarts = nullptr;
    };

    void addCounter(uint a_uCounter);
    NCommon::CClickableLCD* createLcd();

    QGroupBox* m_poContent;
    QGridLayout* m_poGrid;
    QToolButton* m_poConfigButton;
    uint m_uCounters;
    int m_iColumns = 2;
    QVector<TDisplays> m_oDisplays;
    int m_iPlaced = 0;
    QSignalMapper* m_poMapper;
};

} // namespace NCounter
