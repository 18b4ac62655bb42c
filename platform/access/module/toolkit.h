// The layer as ATK's toolkit: the root object that the bridge puts on the bus, the toolkit's name
// and version, and the global event listeners through which the bridge hears the objects' signals.
#pragma once

#include <atk/atk.h>

namespace winplat::access {

// Makes `root` the application object that ATK hands the bridge; before the bridge starts.
void InstallToolkit(AtkObject* root);

}  // namespace winplat::access
