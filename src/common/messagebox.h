#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class QMessageBox;

// The panel's modal message boxes: each closes by itself on an access-level reset, questions after 30 s with No.
class CMessageBox : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_iQUESTION_TIMEOUT_MS = 30000;
    static constexpr int m_iBUTTON_WIDTH = 100;
    static constexpr int m_iBUTTON_HEIGHT = 56;

    static void information(const QString& a_oText, int a_iTimeoutMs = 0);
    // Shown only while pop-ups are switched on.
    static void notification(const QString& a_oText, int a_iTimeoutMs = 0);
    static void warning(const QString& a_oText);
    static void error(const QString& a_oText);
    // Call right after the failed file operation: the informative text is the text of the current errno.
    static void fileerror(const QString& a_oText);
    static bool question(const QString& a_oText, const QString& a_oInformativeText = QString(),
                         const QString& a_oTitle = QString());
    static bool confirmation(const QString& a_oText, const QString& a_oInformativeText = QString());
    static bool yesNo(const QString& a_oText, const QString& a_oInformativeText, const QString& a_oTitle,
                      bool a_bCritical);

    // Time after which a box closes by itself (0: never), as the functions compute it.
    static int informationTimeout(int a_iTimeoutMs);
    static int notificationTimeout(int a_iTimeoutMs);

    // Test seam: the hook sees every box right before it runs, with its "autoCloseMs" property set. It returns
    // true when it has answered the box itself (clicked a button), so the box does not run; false lets it run.
    using THook = std::function<bool(QMessageBox& a_roBox)>;
    static void setHook(THook a_oHook);
    // Scales every automatic close (tests); 1.0 on the panel.
    static void setTimeScale(double a_dScale);

private:
    // Runs the prepared box: reset connection, automatic close, hook, modal loop.
    static void run(QMessageBox& a_roBox, int a_iAutoCloseMs);
    static void prepare(QMessageBox& a_roBox);
};

// A spinning busy sign drawn over a parent widget; touches pass through it.
class CShowStatus_X : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_iSTEP_MS = 150;
    static constexpr int m_iMAX_SIZE = 80;

    explicit CShowStatus_X(QWidget* a_poParent);
    ~CShowStatus_X() override;

    int phase() const { return m_iPhase; }
    // The square the sign is drawn in, for a widget of the given size.
    static QRect signRect(const QSize& a_oSize);

    static void showWaitCursor();
    static void restoreCursor();

public slots:
    void sl_update();

protected:
    void paintEvent(QPaintEvent* a_poEvent) override;

private:
    int m_iPhase = 0;
    QTimer* m_poTimer;
};
