#pragma once

#include <QDialog>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace NCommon {

// The modal number pad for one integer (mode 0) or floating-point number (mode 1) within inclusive limits. OK is
// usable only while the entry is a valid number of the mode within the limits.
class CNumKeyboard : public QDialog
{
    Q_OBJECT

public:
    enum EMode
    {
        eMODE_INTEGER = 0,
        eMODE_DOUBLE = 1
    };

    CNumKeyboard(int a_iMode, const QString& a_oTitle, int a_iMaxLength, double a_dMinimum, double a_dMaximum);
    ~CNumKeyboard() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    int intValue() const;
    double doubleValue() const;

    // True and the value stored only when the user confirmed with OK.
    static bool getInteger(int* a_piValue, int a_iMaximum, int a_iMinimum, const QString& a_oTitle);
    static bool getDouble(double* a_pdValue, const QString& a_oTitle, int a_iMaxLength, double a_dMaximum,
                          double a_dMinimum);

public slots:
    void evaluateClick();

private:
    bool isValid() const;
    QPushButton* addKey(const QString& a_oText, const char* a_pcName, int a_iRow, int a_iColumn, bool a_bWide);

    int m_iMode;
    double m_dMaximum;
    double m_dMinimum;
    QGridLayout* m_poGrid = nullptr;
    QLineEdit* m_poEntry = nullptr;
    QPushButton* m_poBackspace = nullptr;
    QPushButton* m_poClear = nullptr;
    QPushButton* m_poOk = nullptr;
    QPushButton* m_poPoint = nullptr;
};

} // namespace NCommon
