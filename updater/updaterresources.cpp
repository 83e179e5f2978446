/*
 * A function-local static makes repeated calls register both resource sets only once.
 */
#include "updaterresources.h"

#include <QtGlobal>

static void InitResourcesOnce()
{
    Q_INIT_RESOURCE(updater);
    Q_INIT_RESOURCE(updater_lang);
}

void InitUpdaterResources()
{
    static const bool bDone = (InitResourcesOnce(), true);
    Q_UNUSED(bDone)
}
