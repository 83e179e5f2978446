#pragma once

#include <QDialog>

class QPushButton;

namespace NConfig {

// The small modal "Binary Output Test": switches the warning and error outputs by hand to check the wiring.
// It only emits signals; the page that opened it turns them into output changes.
class CTestOutputPopup : public QDialog
{
    Q_OBJECT

public:
    explicit CTestOutputPopup(QWidget* a_poParent = nullptr);
    ~CTestOutputPopup() override;

    QPushButton* warningButton() const { return m_poWarning; }
    QPushButton* errorButton() const { return m_poError; }
    QPushButton* closeButton() const { return m_poClose; }

    // exec(), or the answer of the dialog test hook.
    int run();

signals:
    void onWarning();
    void onError();

private:
    QPushButton* m_poWarning;
    QPushButton* m_poError;
    QPushButton* m_poClose;
};

} // namespace NConfig
