/*
 * Types a short text through screen keys whose labels carry both layout and caps state. The
 * constructor takes the country code from the configuration and calls applyCaps, which writes the
 * letter and punctuation labels. Each click on a typing key reaches evaluateClick, which appends
 * the first character of that key's label to m_oText, so a key types what it shows. The caps key
 * steps m_iCaps, and typing moves it between lower case and a single capital.
 */
#include "keyboard.h"

#include "common/keypad/dialoghook.h"
#include "common/keypad/keyboardstyle.h"
#include "config/systemconfiguration.h"

#include <QIcon>
#include <QPushButton>

namespace NCommon {

namespace {
constexpr TUint16 g_u16COUNTRY_GERMANY = 49;
}

CKeyboard::CKeyboard(QWidget* a_poParent, const QString& a_oText, int a_iMaxLength)
    : CKeyboard(a_poParent, a_oText, QString(), a_iMaxLength)
{
}

CKeyboard::CKeyboard(QWidget* a_poParent, const QString& a_oText, const QString& a_oPrompt, int a_iMaxLength)
    : QDialog(a_poParent), m_iMaxLength(a_iMaxLength), m_oText(a_oText)
{
    initKeyboardIcons();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    // Keys of 70 x 50 with the sheet's 3 px padding and 1 px border; texts 20 pt, the word keys 14 pt with a
    // narrower side padding so that "Cancel" fits its key. Punctuation stays at 20 pt: small symbols are hard to
    // tell apart at 14 pt.
    setStyleSheet(keyboardStyleSheet(QStringLiteral(
        "QPushButton { min-width: 62px; min-height: 42px; padding: 3px; font: 20pt; }\n"
        "QPushButton#btnSpace { min-width: 272px; }\n"
        "QLineEdit, QLabel { font: 20pt; }\n"
        "QPushButton#btnCaps, QPushButton#btnAccept, QPushButton#btnCancel { font: 14pt; padding: 3px 0px; }\n")));

    setupUi(this);
    // Ten 70 pixel keys and their spacing fill the 736 pixel width.
    gridLayout->setContentsMargins(8, 8, 8, 8);

    if (!a_oPrompt.isEmpty()) {
        labelPrompt->setText(a_oPrompt);
    } else {
        labelPrompt->hide();
        // The hidden prompt needs no room, so the dialog gives up the label's height plus one grid
        // spacing.
        resize(width(), height() - labelPrompt->height() - gridLayout->spacing());
    }

    txtResultString->setText(m_oText);
    btnBackspace->setIcon(QIcon(QStringLiteral(":/png/backspace")));

    m_u16LayoutCode = poConfig->m_u16CountryCode;
    // Has to follow the layout code, which decides the Y and Z labels. Typing starts with a
    // capital.
    applyCaps(eCAPS_NEXT);

    connect(btnCaps, &QPushButton::clicked, this, &CKeyboard::setCaps);
    // Caps, accept and cancel stay out of this list, because evaluateClick would type the first
    // letter of their labels.
    QPushButton* const apoKeys[] = {
        btnCharA, btnCharB, btnCharC, btnCharD, btnCharE, btnCharF, btnCharG, btnCharH, btnCharI,
        btnCharJ, btnCharK, btnCharL, btnCharM, btnCharN, btnCharO, btnCharP, btnCharQ, btnCharR,
        btnCharS, btnCharT, btnCharU, btnCharV, btnCharW, btnCharX, btnCharY, btnCharZ, btnNum0,
        btnNum1, btnNum2, btnNum3, btnNum4, btnNum5, btnNum6, btnNum7, btnNum8, btnNum9,
        btnCharHyphenNo, btnCharBracketL, btnCharBracketR, btnCharComma, btnSpace, btnBackspace};
    for (QPushButton* poKey : apoKeys)
        connect(poKey, &QPushButton::clicked, this, &CKeyboard::evaluateClick);
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CKeyboard::~CKeyboard() = default;

int CKeyboard::exec()
{
    int iResult = QDialog::Rejected;
    if (CDialogHook::answer(*this, &iResult))
        return iResult;
    return QDialog::exec();
}

void CKeyboard::setCaps()
{
    // Steps lower (0), next (1), lock (2) and back to lower, as (2 + 1) % 3 is 0.
    applyCaps((m_iCaps + 1) % 3);
}

void CKeyboard::applyCaps(int a_iCaps)
{
    m_iCaps = a_iCaps;
    // A single capital and caps lock show the same keys; only the caps key's own label tells them
    // apart.
    const bool bUpper = (a_iCaps != eCAPS_LOWER);

    struct TLetterKey
    {
        QPushButton* m_poKey;
        char m_cLetter;
    };
    // German swaps two labels: btnCharY shows z and btnCharZ shows y. Typing follows the label, so
    // the swap is needed only here.
    const bool bGerman = (m_u16LayoutCode == g_u16COUNTRY_GERMANY);
    const TLetterKey aoLetters[] = {
        {btnCharQ, 'q'}, {btnCharW, 'w'}, {btnCharE, 'e'}, {btnCharR, 'r'}, {btnCharT, 't'},
        {btnCharY, bGerman ? 'z' : 'y'}, {btnCharU, 'u'}, {btnCharI, 'i'}, {btnCharO, 'o'}, {btnCharP, 'p'},
        {btnCharA, 'a'}, {btnCharS, 's'}, {btnCharD, 'd'}, {btnCharF, 'f'}, {btnCharG, 'g'},
        {btnCharH, 'h'}, {btnCharJ, 'j'}, {btnCharK, 'k'}, {btnCharL, 'l'},
        {btnCharZ, bGerman ? 'y' : 'z'}, {btnCharX, 'x'}, {btnCharC, 'c'}, {btnCharV, 'v'}, {btnCharB, 'b'},
        {btnCharN, 'n'}, {btnCharM, 'm'}};
    for (const TLetterKey& roKey : aoLetters) {
        const QChar cLetter = QLatin1Char(roKey.m_cLetter);
        roKey.m_poKey->setText(bUpper ? cLetter.toUpper() : cLetter);
    }

    btnCharHyphenNo->setText(bUpper ? QStringLiteral("#") : QStringLiteral("-"));
    btnCharBracketL->setText(bUpper ? QStringLiteral("(") : QStringLiteral("["));
    btnCharBracketR->setText(bUpper ? QStringLiteral(")") : QStringLiteral("]"));
    btnCharComma->setText(bUpper ? QStringLiteral(";") : QStringLiteral(","));
    // The label has to be a real blank, since evaluateClick ignores a key with an empty text.
    btnSpace->setText(QStringLiteral(" "));

    switch (a_iCaps) {
    case eCAPS_LOWER:
        btnCaps->setText(tr("caps lock"));
        break;
    case eCAPS_NEXT:
        btnCaps->setText(tr("Caps Lock"));
        break;
    default:
        btnCaps->setText(tr("CAPS LOCK"));
        break;
    }
}

void CKeyboard::evaluateClick()
{
    QPushButton* poKey = qobject_cast<QPushButton*>(sender());
    if (!poKey)
        return;

    if (poKey == btnBackspace) {
        if (!m_oText.isEmpty())
            m_oText.chop(1);
    } else if (m_oText.length() < m_iMaxLength && !poKey->text().isEmpty()) {
        // Reached only below the maximum length, so a refused key leaves a pending capital unused.
        // An initial text that is already longer is not cut; it just takes no more characters.
        const QChar cTyped = poKey->text().at(0);
        m_oText.append(cTyped);
        // Pressing a, b, space, c, d gives "Ab Cd": A uses up the capital, the blank arms the next
        // one and C uses that up. Caps lock matches neither branch and stays.
        if (m_iCaps == eCAPS_NEXT)
            applyCaps(eCAPS_LOWER);
        else if (m_iCaps == eCAPS_LOWER && cTyped == QLatin1Char(' '))
            applyCaps(eCAPS_NEXT);
    }
    txtResultString->setText(m_oText);
}

} // namespace NCommon
