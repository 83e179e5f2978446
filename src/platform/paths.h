#pragma once

#include <QString>

namespace NPlatform {

// Every absolute platform path of the panel goes through here. On the panel no root is set and paths stay as
// they are; on a development machine or in a test, QUILLORIN_ROOT (or setRoot) moves them below a folder.
class CPaths
{
public:
    // The root in force: the one set by setRoot, else $QUILLORIN_ROOT, else empty.
    static QString root();
    // Overrides the environment (tests); an empty string falls back to the environment.
    static void setRoot(const QString& a_oRoot);
    static bool hasRoot() { return !root().isEmpty(); }

    // "/usr/local/share/quillorin/x" -> "<root>/usr/local/share/quillorin/x"; relative paths stay unchanged.
    static QString map(const QString& a_oPlatformPath);
    // The inverse for paths below the root (file dialogs showing panel paths); others stay unchanged.
    static QString unmap(const QString& a_oRealPath);
};

// Shorthand used everywhere a platform path is opened.
inline QString path(const QString& a_oPlatformPath) { return CPaths::map(a_oPlatformPath); }

} // namespace NPlatform
