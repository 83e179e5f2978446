/*
 * Fills the dialog from its generated form and frees that form on destruction.
 */
#include "tipsandtricks.h"

#include "ui_tipsandtricks.h"

TipsAndTricks::TipsAndTricks(QWidget* parent)
    : QDialog(parent)
    , m_poUi(new Ui::TipsAndTricks)
{
    m_poUi->setupUi(this);
}

TipsAndTricks::~TipsAndTricks()
{
    delete m_poUi;
}
