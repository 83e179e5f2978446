#pragma once

#include <QString>

namespace NPlatform {

// Every folder the panel makes for its files is made here. A folder on a removable medium (below "/media/<name>")
// is made only while the medium's mount folder is there, and that folder itself never is: made on the panel's own
// storage it would stand for a card or stick that is gone, and everything written there would look written.
class CFolders
{
public:
    // a_oRealPath with its missing parents (a real path, mapped through CPaths). False with errno set when it
    // cannot be made; ENOENT when it lies on a medium that is not there.
    static bool make(const QString& a_oRealPath);
    // The real mount folder of the medium a_oRealPath lies on, or empty when it lies on the panel's own storage.
    static QString mediumOf(const QString& a_oRealPath);
};

} // namespace NPlatform
