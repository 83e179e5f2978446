#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// The run-time door check for a program a test starts: the recorder (doorrecord.c) is preloaded into it and
// writes down every open, library load and program start, with the door of src/platform that made it. What no
// door made and the allow list (cmake/door-allow.txt, its "@" lines) does not name is a finding.
class CDoorRecord
{
public:
    CDoorRecord();

    // Preloads the recorder into the program started with this environment.
    void addTo(QProcessEnvironment& a_roEnvironment) const;

    // What the program a_oProgram (file name of its binary) opened, loaded or started without a door, or with a
    // door the allow list (cmake/door-allow.txt, its "@" lines) does not name for it, as "<access> <path>" with a
    // path in a_oRoot as the panel names it, each once; empty when there is nothing. cmake/door-record-check.sh
    // judges, the check the walk's record goes through too.
    QStringList unmarked(const QString& a_oRoot, const QString& a_oProgram) const;
    // Every line the recorder wrote (for the recorder's own test and for messages).
    QStringList lines() const;

private:
    QTemporaryDir m_oDir;
    QString m_oRecord;
};
