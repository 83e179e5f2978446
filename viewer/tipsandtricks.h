/*
 * Declares a dialog over a forward-declared form, sparing includers the generated header.
 */
#pragma once

#include <QDialog>

namespace Ui {
class TipsAndTricks;
}

class TipsAndTricks : public QDialog
{
    Q_OBJECT

public:
    explicit TipsAndTricks(QWidget* parent);
    ~TipsAndTricks() override;

private:
    Ui::TipsAndTricks* m_poUi;
};
