#pragma once

#include <QDialog>

class QComboBox;

namespace NCommon {
class CLcdToolbuttonSpinbox;
}

namespace NConfig {

// Screen saver mode and idle delay in minutes; OK hands both to the settings and the running screen saver.
class CScreenSaverConfigDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int m_iMIN_DELAY = 1;
    static constexpr int m_iMAX_DELAY = 99;
    static constexpr int m_iHELP_TIMEOUT_MS = 20000;

    explicit CScreenSaverConfigDialog(QWidget* a_poParent);
    ~CScreenSaverConfigDialog() override;

    NCommon::CLcdToolbuttonSpinbox* delayEntry() const { return m_poDelay; }
    QComboBox* modeBox() const { return m_poMode; }

signals:
    void evScreenUpdated();

public slots:
    void onAccept();
    void onDelayChange();
    void resetGlobalTimer();
    void onHelp();

private:
    NCommon::CLcdToolbuttonSpinbox* m_poDelay;
    QComboBox* m_poMode;
};

} // namespace NConfig
