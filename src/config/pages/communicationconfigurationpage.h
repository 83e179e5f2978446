#pragma once

#include "common/basepage.h"
#include "ui_communicationconfiguration.h"

namespace NCommon {
class CToolbuttonSpinbox;
}

namespace NConfig {

// "Communication Setup": the panel's own CANopen node id and bit rate (left), and a new node id and bit rate for
// the one device on the bus that is in LSS configuration mode (right).
class CCommunicationConfigurationPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    // The content widget with its form.
    class CCommunicationConfiguration : public QWidget, public Ui::CommunicationConfiguration
    {
    public:
        explicit CCommunicationConfiguration(QWidget* a_poParent);
    };

    static constexpr int m_iMIN_NODE_ID = 1;
    static constexpr int m_iMAX_NODE_ID = 127;

    explicit CCommunicationConfigurationPage(QWidget* a_poParent);
    ~CCommunicationConfigurationPage() override;

    CCommunicationConfiguration* content() const { return m_poContent; }
    NCommon::CToolbuttonSpinbox* ownNodeIdEntry() const { return m_poOwnId; }
    NCommon::CToolbuttonSpinbox* remoteNodeIdEntry() const { return m_poRemoteId; }
    // True while a save of the node id and bit rate runs.
    bool isSaving() const { return m_bSaving; }

public slots:
    void onQLXIdValueChanged();
    void onRemoteIdValueChanged();
    void onReset();
    void onSave();
    void onSendCommand();

private:
    // Keeps an entry within 1..127, wrapping round; false when it set a new value (which ran the slot again).
    static bool wrapNodeId(NCommon::CToolbuttonSpinbox* a_poEntry);
    // The bit-rate index of the checked button of a group; 0 when none is checked.
    static int checkedIndex(QRadioButton* a_po500, QRadioButton* a_po250, QRadioButton* a_po125,
                            QRadioButton* a_po100);

    CCommunicationConfiguration* m_poContent;
    NCommon::CToolbuttonSpinbox* m_poOwnId;
    NCommon::CToolbuttonSpinbox* m_poRemoteId;
    // An LSS command runs off the GUI thread and shows the wait cursor until it has finished.
    bool m_bLssRunning = false;
    // A save changes the node id and the bit rate after the devices released their PDOs; the wait cursor shows
    // until it has finished.
    bool m_bSaving = false;
};

} // namespace NConfig
