#pragma once

#include "initfile.h"

// The updater's settings "installer.ini" in the product folder: the window's language and the rerun flag.
// Loaded when made; saved when destroyed if anything was set.
class CParameter : public CInitFile
{
public:
    // a_ShareDir is the panel's product folder with its trailing slash (the board's share folder).
    explicit CParameter(const QString& a_ShareDir);
    virtual ~CParameter();
    CParameter(const CParameter&) = delete;
    CParameter& operator=(const CParameter&) = delete;

    QString getLanguage() const;
    void setLanguage(const QString& a_Language);
    bool getReRun() const;
    // Always stores true: the updater is about to start itself again.
    void setReRun();
};
