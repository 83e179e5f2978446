#pragma once

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <functional>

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
    template <class TSource>
    static void setBackButtonSource(TSource* a_poSource)
    {
        setBackButtonConnector(a_poSource, [a_poSource](CMenuHandler* a_poHandler) {
            connect(a_poSource, &TSource::eventButtonBackClicked, a_poHandler, &CMenuHandler::onBackButton);
        });
    }
    static void setBackButtonSource(std::nullptr_t) { setBackButtonConnector(nullptr, {}); }
    static QObject* getBackButtonSource();

signals:
    void evMoveOneLevelUp();

public slots:
    virtual void onBackButton();

protected:
    // The page a handler shows now, owned by it: swapPage() shows a new one in its place and then deletes the
    // old one (so the page area never stands empty), closePage() hides and deletes it.
    QWidget* shownPage() const { return m_poShownPage; }
    void swapPage(QWidget* a_poPage);
    void closePage();
    // Asks for the level above once the current call has returned (also from a constructor, before anyone could
    // connect): for a handler that has nothing to show, so Back never ends on an empty page area.
    void leaveLater();

    QWidget* m_poPageParent;

private:
    QWidget* m_poShownPage = nullptr;
    static void setBackButtonConnector(QObject* a_poSource, std::function<void(CMenuHandler*)> a_oConnect);
};

} // namespace NCommon
