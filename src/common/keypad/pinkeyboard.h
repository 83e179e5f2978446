#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace NCommon {

// The modal digit pad for secret codes: mode 0 enters a PIN, optionally after a lock-out wait; mode 1 chooses a
// new PIN typed twice. It never judges a PIN; the caller compares the text with its store.
class CPinKeyboard : public QDialog
{
    Q_OBJECT

public:
    enum EMode
    {
        eMODE_ENTER = 0,
        eMODE_NEW = 1
    };

    CPinKeyboard(int a_iMode, const QString& a_oTitle, int a_iPinLength, int a_iDelayMs);
    ~CPinKeyboard() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    QString pinText() const;
    QString secondText() const;
    int countdown() const { return m_iCountdown; }
    bool isWaiting() const { return m_oTimer.isActive(); }

    // The entered PIN, empty on Cancel.
    static QString getPin(const QString& a_oTitle, int a_iPinLength, int a_iDelayMs);
    // The new PIN when both entries match and were confirmed, else empty.
    static QString getNewPin(int a_iPinLength);

    // "mm:ss" within the hour.
    static QString waitText(int a_iSeconds);

    // Length of one countdown step; 1000 ms on the panel, shorter in tests.
    static void setTickInterval(int a_iMs);

public slots:
    void accept_first();
    void evaluateClick();
    void evDelay();

private:
    void armLine(QLineEdit* a_poLine);
    QPushButton* addKey(const QString& a_oText, const char* a_pcName, int a_iRow, int a_iColumn);

    int m_iMode;
    int m_iPinLength;
    int m_iCountdown = 0;
    QTimer m_oTimer;
    QGridLayout* m_poGrid = nullptr;
    QLineEdit* m_poFirstLine = nullptr;
    QLineEdit* m_poSecondLine = nullptr;
    QLineEdit* m_poCurrentLine = nullptr;
    QPushButton* m_poBackspace = nullptr;
    QPushButton* m_poClear = nullptr;
    QPushButton* m_poOk = nullptr;
};

} // namespace NCommon
