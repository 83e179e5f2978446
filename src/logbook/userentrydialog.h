#pragma once

#include "access/level/accesslevel.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

class QComboBox;
class QPushButton;

namespace NCommon {
class CClickableLineEdit;
}

namespace NLogbook {

// The modal dialog for a manual logbook entry: name and organisation, a category with its predefined events and
// an optional description. Events above the user's access level carry a lock and ask for that level's PIN.
class CUserEntryDialog : public QDialog
{
    Q_OBJECT

public:
    struct TEvent
    {
        QString text;
        NAccess::ELevel level;
    };

    static constexpr int m_iMAX_TEXT_LENGTH = 255;

    explicit CUserEntryDialog(QWidget* a_poParent = nullptr);
    ~CUserEntryDialog() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    int getSelectedCategory() const;
    QString getEventText() const;
    QString getName() const;
    QString getDescription() const;

    QComboBox* categoryBox() const { return m_poCategoryBox; }
    QComboBox* eventBox() const { return m_poEventBox; }
    NCommon::CClickableLineEdit* nameEdit() const { return m_poNameEdit; }
    NCommon::CClickableLineEdit* descriptionEdit() const { return m_poDescriptionEdit; }
    QPushButton* okButton() const { return m_poOkButton; }
    QPushButton* cancelButton() const { return m_poCancelButton; }

public slots:
    void updateEvents();
    void onPushButtonOkClicked();
    void onLineEditClicked();
    void resetTimer();
    void onComboBoxEventCurrentIndexChanged(int a_iIndex);

private:
    void fillEvents();
    // The user's level; above every level while access control is off.
    static int effectiveLevel();

    QHash<int, QList<TEvent>> m_oEvents;
    QComboBox* m_poCategoryBox = nullptr;
    QComboBox* m_poEventBox = nullptr;
    NCommon::CClickableLineEdit* m_poNameEdit = nullptr;
    NCommon::CClickableLineEdit* m_poDescriptionEdit = nullptr;
    QPushButton* m_poOkButton = nullptr;
    QPushButton* m_poCancelButton = nullptr;
    int m_iLastAcceptedEvent = -1;
};

} // namespace NLogbook
