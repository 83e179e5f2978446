#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;

namespace NAccess {

class CAccessControl;

// Shows the confirmed and a new PIN-reset request key in groups of four characters. Confirm stores the new key;
// a logout or login timeout closes the dialog without storing it.
class CPRAKRequestDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int m_iKEY_GROUPS = 5;
    static constexpr int m_iGROUP_LENGTH = 4;

    explicit CPRAKRequestDialog(QWidget* a_poParent = nullptr);
    ~CPRAKRequestDialog() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    const QString& newKey() const { return m_oNewKey; }
    const QList<QLineEdit*>& actualFields() const { return m_oActualFields; }
    const QList<QLineEdit*>& newFields() const { return m_oNewFields; }
    QPushButton* confirmButton() const { return m_poConfirm; }
    QPushButton* cancelButton() const { return m_poCancel; }

public slots:
    void onClickedEnter();
    void resetTimer();

private:
    QLineEdit* createKeyField(bool a_bNew);
    void updateKeys();
    static void showKey(const QString& a_oKey, const QList<QLineEdit*>& a_roFields);

    CAccessControl* m_poAccessControl;
    QString m_oNewKey;
    QList<QLineEdit*> m_oActualFields;
    QList<QLineEdit*> m_oNewFields;
    QPushButton* m_poConfirm = nullptr;
    QPushButton* m_poCancel = nullptr;
};

} // namespace NAccess
