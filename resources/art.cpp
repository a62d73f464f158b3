#include "resources/art.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterArtResources() { Q_INIT_RESOURCE(rovan_art); }

namespace rovan {

void InitArt() { RegisterArtResources(); }

}  // namespace rovan
