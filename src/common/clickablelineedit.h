#pragma once

#include <QLineEdit>

namespace NCommon {

// A line edit that reports a left-button release (setup pages open a keyboard on it) and still edits as usual.
// Its placeholder ("none") is drawn in a colour between text and ground, so it does not pass for an entered
// value; the page's style sheet would draw it in the text colour.
class CClickableLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CClickableLineEdit(QWidget* a_poParent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* a_poEvent) override;
    void changeEvent(QEvent* a_poEvent) override;
    bool event(QEvent* a_poEvent) override;

private:
    void tonePlaceholder();
};

} // namespace NCommon
