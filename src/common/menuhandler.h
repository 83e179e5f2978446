#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace NCommon {

// Base of every menu and device GUI handler: a non-visual object that shows one thing at a time in the page area
// (a page, a subpage handler or a sub-handler), owns it and deletes it before showing the next. Every living
// handler receives each press of the side panel's Back button.
class CMenuHandler : public QObject
{
    Q_OBJECT

public:
    explicit CMenuHandler(QWidget* a_poPageParent);
    ~CMenuHandler() override;

    QWidget* getPageParent() const { return m_poPageParent; }

    // The object that emits eventButtonBackClicked() (the side panel). The main window registers it when it has
    // built the side panel; handlers created before that never see Back presses.
    static void setBackButtonSource(QObject* a_poSource);
    static QObject* getBackButtonSource();

signals:
    void evMoveOneLevelUp();

public slots:
    virtual void onBackButton();

protected:
    QWidget* m_poPageParent;
};

} // namespace NCommon
