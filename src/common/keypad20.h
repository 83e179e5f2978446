#pragma once

#include "ui_keypad20.h"

#include <QDialog>
#include <QVector>

namespace NCommon {

// The modal keypad for an order of up to twenty sensors: each key appends its number once and is then blank and
// disabled. The caller reads getSensorOrder() only after an accepted exec().
class CKeypad20 : public QDialog, public Ui::CKeypad20
{
    Q_OBJECT

public:
    static constexpr int m_iKEY_COUNT = 20;

    CKeypad20(const QVector<int>& a_roOrder, QWidget* a_poParent);
    ~CKeypad20() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    QVector<int>& getSensorOrder() { return m_oOrder; }
    void setSensorOrder(const QVector<int>& a_roOrder);

public slots:
    void onBtnClear();
    void onBtnBkSpc();
    void onbtn01() { addNumber(1); }
    void onbtn02() { addNumber(2); }
    void onbtn03() { addNumber(3); }
    void onbtn04() { addNumber(4); }
    void onbtn05() { addNumber(5); }
    void onbtn06() { addNumber(6); }
    void onbtn07() { addNumber(7); }
    void onbtn08() { addNumber(8); }
    void onbtn09() { addNumber(9); }
    void onbtn10() { addNumber(10); }
    void onbtn11() { addNumber(11); }
    void onbtn12() { addNumber(12); }
    void onbtn13() { addNumber(13); }
    void onbtn14() { addNumber(14); }
    void onbtn15() { addNumber(15); }
    void onbtn16() { addNumber(16); }
    void onbtn17() { addNumber(17); }
    void onbtn18() { addNumber(18); }
    void onbtn19() { addNumber(19); }
    void onbtn20() { addNumber(20); }

private:
    QPushButton* key(int a_iNumber) const;
    QString orderText() const;
    void setButton(int a_iNumber, bool a_bEnabled);
    void updateButtons();
    void addNumber(int a_iNumber);

    QVector<int> m_oOrder;
};

} // namespace NCommon
