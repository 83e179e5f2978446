#pragma once

#include "ui_progresswidget.h"

#include <QWidget>

namespace NCommon {

// Status text, progress bar and caption shown while a recording is read and its chart is built.
class CProgressBar : public QWidget, public Ui::CProgressWidget
{
    Q_OBJECT

public:
    explicit CProgressBar(QWidget* a_poParent = nullptr);

    void setInfoText(const QString& a_oText);
    void setValue(const int& a_riValue);
    void setLabelText(const QString& a_oText);
    int value() const;
};

} // namespace NCommon
