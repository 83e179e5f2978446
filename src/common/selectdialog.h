#pragma once

#include <QDialog>
#include <QSignalMapper>
#include <QStringList>

namespace NCommon {

// A modal list of buttons, one per choice. A press reports the choice's index through Signal() while the dialog
// is still open, then the dialog closes as accepted.
class CSelectDialog : public QDialog
{
    Q_OBJECT

public:
    CSelectDialog(const QString& a_oTitle, const QStringList& a_oChoices, QWidget* a_poParent);
    ~CSelectDialog() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

public slots:
    void resetTimer();

signals:
    void Signal(int number);

private:
    QSignalMapper m_oMapper;
};

} // namespace NCommon
