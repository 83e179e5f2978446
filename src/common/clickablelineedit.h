#pragma once

#include <QLineEdit>

namespace NCommon {

// A line edit that reports a left-button release (setup pages open a keyboard on it) and still edits as usual.
class CClickableLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CClickableLineEdit(QWidget* a_poParent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* a_poEvent) override;
};

} // namespace NCommon
