#pragma once

#include <QDialog>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QSet>

class QPushButton;

namespace NConfig {

// "Delete User Data": deletes the chosen groups of user data from the product folder and the SD card at once
// when "Ok" is pressed, then closes. Deletes itself when it closes.
class CCleanUpUserDataDialog : public QDialog
{
    Q_OBJECT

public:
    enum EPart : int
    {
        ePART_ACCESS_PINS = 0,
        ePART_CONFIG = 1,
        ePART_LOGFILE = 2,
        ePART_DEVICE_DATA = 3,
        ePART_NOX_ENGINE = 4,
        ePART_MISCELLANEOUS = 5
    };

    explicit CCleanUpUserDataDialog(QWidget* a_poParent = nullptr);
    ~CCleanUpUserDataDialog() override;

    QPushButton* partButton(EPart a_ePart) const;
    QPushButton* toggleAllButton() const { return m_poToggleAll; }
    QPushButton* okButton() const { return m_poOk; }
    QPushButton* cancelButton() const { return m_poCancel; }

public slots:
    void onAccept();
    void resetGlobalTimer();
    void onToggleAll();

private:
    QPushButton* createPartButton(const QString& a_oText, EPart a_ePart);
    QPushButton* createActionButton(const QString& a_oText, const QString& a_oIcon);
    void collectSelectedParts();
    void collectConfigFiles();
    void collectDeviceData();
    void collectNOxData();
    void deleteCollected();

    bool m_bToggleState = true;
    QMap<QPushButton*, EPart> m_oPartButtons;
    QList<QFileInfo> m_oDeleteList;
    QPushButton* m_poToggleAll = nullptr;
    QPushButton* m_poOk = nullptr;
    QPushButton* m_poCancel = nullptr;
};

} // namespace NConfig
