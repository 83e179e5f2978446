#pragma once

#include <QLCDNumber>

namespace NCommon {

// An LCD number that reports a touch when the finger is lifted.
class CClickableLCD : public QLCDNumber
{
    Q_OBJECT

public:
    explicit CClickableLCD(QWidget* a_poParent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* a_poEvent) override;
};

} // namespace NCommon
