#pragma once

#include <QString>
#include <QStringList>

namespace NCommon {

// Bounds for texts built from what the panel does not control (tool output, folder listings): one event-log entry
// or log line must not grow with them.
constexpr int g_iMAX_ENTRY_TEXT = 1000;
constexpr int g_iMAX_LOG_TEXT = 512;

// a_oText when it has at most a_iMax characters; else its start followed by how many characters were left out
// ("… [12345 characters left out]"), at most a_iMax characters in all. A surrogate pair is never split.
QString capText(const QString& a_oText, int a_iMax);

// The first a_iMax names joined by ", ", followed by how many were left out ("… and 49990 more").
QString capList(const QStringList& a_oNames, int a_iMax);

} // namespace NCommon
