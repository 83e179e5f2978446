#pragma once

#include "common/base/types.h"
#include "ui_keyboard.h"

#include <QDialog>
#include <QString>

namespace NCommon {

// The modal on-screen keyboard for a short text. The caller builds it on its stack, runs exec() and reads
// getText() only after Accepted. QWERTZ for German (country code 49), QWERTY otherwise.
class CKeyboard : public QDialog, public Ui::CKeyboard
{
    Q_OBJECT

public:
    enum ECaps
    {
        eCAPS_LOWER = 0,
        eCAPS_NEXT = 1, // capital for the next character only
        eCAPS_LOCK = 2
    };

    CKeyboard(QWidget* a_poParent, const QString& a_oText, int a_iMaxLength);
    CKeyboard(QWidget* a_poParent, const QString& a_oText, const QString& a_oPrompt, int a_iMaxLength);
    ~CKeyboard() override;

    // Modal loop, or the answer of the test hook (CDialogHook).
    int exec() override;

    QString getText() const { return m_oText; }
    int getCaps() const { return m_iCaps; }
    TUint16 getLayoutCode() const { return m_u16LayoutCode; }

    void applyCaps(int a_iCaps);

public slots:
    void setCaps();
    void evaluateClick();

private:
    int m_iMaxLength;
    QString m_oText;
    int m_iCaps = eCAPS_LOWER;
    TUint16 m_u16LayoutCode = 0;
};

} // namespace NCommon
