#pragma once

#include "viewerdialogs.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class MainWindow;

namespace NViewerTest {

// Start of the sample recordings: 2024-03-05 14:07:09.000 UTC (the tests run with TZ=UTC).
constexpr qint64 g_i64START = 1709647629000LL;

// Pins local time to UTC so date-time texts are the same on every machine; call before any time is formatted.
void useUtc();

// The recording header exactly as the panel writes it; a_oExtra holds the logger's own lines, each ending in LF.
QByteArray header(qint64 a_i64DateTime, int a_iType, int a_iId, int a_iCylinders, const QByteArray& a_oExtra = {});
// One data line with its LF: hexadecimal time right-aligned in 11, index in 2 when >= 0, value with 2 decimals.
QByteArray line(qint64 a_i64Time, double a_f64Value, int a_iIndex = -1);
// The speed form: an integer value.
QByteArray speedLine(qint64 a_i64Time, int a_iValue);

// Delivers events until the window's read (if any) has ended; false when it has not ended within ten seconds.
bool waitForRead(MainWindow& a_roWindow);
// An open as the user starts it, to its end: whether the recording is open then.
bool openRecording(MainWindow& a_roWindow, const QString& a_oPath);

// A recording folder below a private temporary folder.
class CRecording
{
public:
    explicit CRecording(const QString& a_oFolderName = QStringLiteral("RYX4-ID05-240305140709"));
    QString folder() const { return m_oFolder; }
    QString file(const QString& a_oName) const { return m_oFolder + QLatin1Char('/') + a_oName; }
    bool write(const QString& a_oName, const QByteArray& a_oContent) const;

private:
    QTemporaryDir m_oTemp;
    QString m_oFolder;
};

// Answers the viewer's dialogs from queued answers and records every message.
class CFakeDialogs : public NViewer::IViewerDialogs
{
public:
    struct TMessage
    {
        QMessageBox::Icon m_eIcon;
        QString m_oTitle;
        QString m_oText;
    };

    CFakeDialogs() { NViewer::setViewerDialogs(this); }
    ~CFakeDialogs() override { NViewer::setViewerDialogs(nullptr); }

    void message(QMessageBox::Icon a_eIcon, QWidget*, const QString& a_oTitle, const QString& a_oText) override
    {
        m_oMessages.append({ a_eIcon, a_oTitle, a_oText });
    }
    QString openFileName(QWidget*, const QString& a_oCaption, const QString& a_oDir, const QString& a_oFilter) override
    {
        m_oAsked << (a_oCaption + QLatin1Char('|') + a_oDir + QLatin1Char('|') + a_oFilter);
        return m_oFileAnswers.isEmpty() ? QString() : m_oFileAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& a_oCaption, const QString& a_oDir, const QString& a_oFilter) override
    {
        m_oAsked << (a_oCaption + QLatin1Char('|') + a_oDir + QLatin1Char('|') + a_oFilter);
        return m_oFileAnswers.isEmpty() ? QString() : m_oFileAnswers.takeFirst();
    }
    QString csvSaveFileName(bool* a_pbTimestampList, const QString& a_oDir, QWidget*) override
    {
        m_oAsked << (QStringLiteral("csv|") + a_oDir + (*a_pbTimestampList ? "|list" : "|pairs"));
        if (m_oFileAnswers.isEmpty()) {
            return QString();
        }
        *a_pbTimestampList = m_bTimestampList;
        return m_oFileAnswers.takeFirst();
    }
    int exec(QDialog* a_poDialog) override;

    QList<TMessage> m_oMessages;
    QStringList m_oAsked;
    QStringList m_oFileAnswers;
    bool m_bTimestampList = false;
    // Runs with the dialog shown, before exec returns; the dialog's result is returned.
    std::function<void(QDialog*)> m_oOnExec;
    QStringList m_oExecuted;
};

} // namespace NViewerTest
