#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QStringList>

class QGridLayout;

namespace NCommon {

// The modal selector of one value of an enumeration: one checkable key per text, the value is the text's index.
class CEnumKeyboard : public QDialog
{
    Q_OBJECT

public:
    CEnumKeyboard(const QStringList& a_oEntries, QWidget* a_poParent);
    ~CEnumKeyboard() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    // The id of the checked key, -1 when none is checked.
    int checkedEnum() const;
    int columnCount() const { return m_iColumnCount; }

    // True and the index stored only when the user confirmed with OK.
    static bool getEnum(const QStringList& a_oEntries, int* a_piValue);

public slots:
    void setEnum(int id);

private:
    QGridLayout* m_poGrid = nullptr;
    QButtonGroup* m_poGroup;
    int m_iRow = 0;
    int m_iColumn = 0;
    int m_iColumnCount = 0;
};

} // namespace NCommon
