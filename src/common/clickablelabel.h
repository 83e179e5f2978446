#pragma once

#include <QLabel>

namespace NCommon {

// A label that reports a touch at once, when the finger goes down.
class CClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CClickableLabel(QWidget* a_poParent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* a_poEvent) override;
};

} // namespace NCommon
