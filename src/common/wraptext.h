#pragma once

#include <QString>

namespace NCommon {

// What a text shown wrapped needs so that its lines break where a reader expects. Only for showing: the text
// stored or logged stays as it was.

// A path in the text (a word that starts with a slash) breaks only after one of its slashes, never inside a name
// ("/media/sda1/" / "Service_2026-12-16.pdf", not "Service_2026-" / "12-16.pdf").
QString pathsBreakAtSlashes(const QString& a_oText);

// The text's last word, when it is a short token (a number, a word holding digits such as a serial or a version,
// a word of one or two letters), is bound to the word before it, so a wrap never leaves it alone on a line.
QString lastTokenKept(const QString& a_oText);

// Both of the above.
QString wrapReady(const QString& a_oText);

} // namespace NCommon
