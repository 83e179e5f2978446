#pragma once

#include "common/basepage.h"

#include "config/model/counterconfig.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace NCommon {
class CClickableLineEdit;
}

namespace NCounter {

// Set-up of the four counters, one at a time: the row selected in the list is loaded into the form and stored
// through the counter service when the user changed it and then selects another row, names the counter or
// leaves the page.
class CCounterConfigPage : public NCommon::CBasePage
{
    Q_OBJECT

public:
    explicit CCounterConfigPage(QWidget* a_poParent);
    ~CCounterConfigPage() override;

    QListWidget* counterList() const { return m_poList; }
    QComboBox* sourceBox() const { return m_poSource; }
    QComboBox* outputBox() const { return m_poOutput; }
    NCommon::CClickableLineEdit* nameField() const { return m_poName; }
    NCommon::CClickableLineEdit* unitField() const { return m_poUnit; }
    NCommon::CClickableLineEdit* limitField() const { return m_poLimit; }
    QCheckBox* startsBox() const { return m_poShowStarts; }
    QCheckBox* alarmBox() const { return m_poAlarm; }
    QCheckBox* reverseBox() const { return m_poReverse; }
    QPushButton* hourButton() const { return m_poHourButton; }
    QPushButton* startButton() const { return m_poStartButton; }

public slots:
    void slNameAccessed();
    void slUnitAccessed();
    void slLimitAccessed();
    void slHourBtnPressed();
    void slStartBtnPressed();
    void slRowChanged(int row);
    void slAlarmToggled(bool checked);
    void slOutChanged(int index);

protected:
    bool eventFilter(QObject* a_poWatched, QEvent* a_poEvent) override;

private:
    // The list as wide as a row with a counter's default name, in the list's present font.
    void fitListWidth();
    void fillWidgets();
    void setItemText(int a_iRow);
    void storeRow();
    void loadRow();
    void markChanged() { m_bChanged = true; }

    QGroupBox* m_poContent;
    QListWidget* m_poList;
    QComboBox* m_poSource;
    NCommon::CClickableLineEdit* m_poName;
    NCommon::CClickableLineEdit* m_poUnit;
    QCheckBox* m_poShowStarts;
    QCheckBox* m_poAlarm;
    NCommon::CClickableLineEdit* m_poLimit;
    QCheckBox* m_poReverse;
    QComboBox* m_poOutput;
    QPushButton* m_poHourButton;
    QPushButton* m_poStartButton;
    int m_iCurrentRow = -1;
    int m_iRows = 0;
    // The user changed the loaded row; only then is it stored.
    bool m_bChanged = false;
};

} // namespace NCounter
