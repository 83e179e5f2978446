#pragma once

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;

namespace NCore {

struct TEventLogFilter;

// The filter dialog of the event-log page: a time window and a tick box per known node. Ok writes the choice into
// the page's filter, Clear empties it, Cancel leaves it as it was.
class CEventLogPopup : public QDialog
{
    Q_OBJECT

public:
    CEventLogPopup(TEventLogFilter* a_poFilter, QWidget* a_poParent = nullptr);
    ~CEventLogPopup() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    QButtonGroup* timeButtons() const { return m_poTimeGroup; }
    const QList<QCheckBox*>& nodeBoxes() const { return m_oNodeBoxes; }

public slots:
    void accept() override;
    void clear();

private:
    TEventLogFilter* m_poFilter;
    QButtonGroup* m_poTimeGroup;
    QList<QCheckBox*> m_oNodeBoxes;
};

} // namespace NCore
