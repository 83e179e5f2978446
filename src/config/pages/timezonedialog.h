#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace NConfig {

// Picks the panel's time zone from the zone files below "/usr/share/zoneinfo", one folder at a time; OK links
// "/etc/localtime" to the picked file and records the change.
class CTimeZoneDialog : public QDialog
{
    Q_OBJECT

public:
    static QString m_RootPath;

    explicit CTimeZoneDialog(QWidget* a_poParent);
    ~CTimeZoneDialog() override;

    QListWidget* list() const { return m_poList; }
    QPushButton* upButton() const { return m_poUp; }
    QPushButton* okButton() const { return m_poOk; }
    QPushButton* cancelButton() const { return m_poCancel; }
    // The folder shown, as a panel path.
    QString shownFolder() const;

signals:
    void evTimeZoneUpdated();

public slots:
    void onSelectChanged();
    void onDirUp();
    void onAccept();
    void resetGlobalTimer();

private:
    void fillList();

    QListWidget* m_poList;
    QStringList m_Path;
    QString m_SelectedZone;
    QPushButton* m_poUp;
    QPushButton* m_poOk;
    QPushButton* m_poCancel;
};

} // namespace NConfig
