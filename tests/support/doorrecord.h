#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// The run-time door check for a program a test starts: the recorder (doorrecord.c) is preloaded into it and
// writes down every open below the platform root and every program start, with whether a door of src/platform
// made it. What no door made and the allow list (cmake/door-allow.txt, its "@" lines) does not name is a finding.
class CDoorRecord
{
public:
    CDoorRecord();

    // Preloads the recorder into the program started with this environment (before the program's own
    // QUILLORIN_ROOT is judged: set that first or later, as the record only reads it in the program).
    void addTo(QProcessEnvironment& a_roEnvironment) const;

    // What the program a_oProgram (file name of its binary) opened or started without a door, as
    // "<access> <path>" with the path as the panel names it (below a_oRoot), each once; empty when all went through
    // the doors or the allow list.
    QStringList unmarked(const QString& a_oRoot, const QString& a_oProgram) const;
    // Every line the recorder wrote (for the recorder's own test and for messages).
    QStringList lines() const;

    // Whether the allow list names an open of a_oPanelPath ("/sys/class/gpio/dig_in1/value") for a_oAccess.
    static bool allowed(const QString& a_oPanelPath, const QString& a_oAccess);

private:
    QTemporaryDir m_oDir;
    QString m_oRecord;
};
