// The layer as ATK's toolkit: the root object that the bridge puts on the bus, the toolkit's name
// and version, and the global event listeners through which the bridge hears the objects' signals.
#pragma once

#include <atk/atk.h>

#include "display/display.h"

namespace winplat::access {

// Makes `root` the application object that ATK hands the bridge; before the bridge starts.
void InstallToolkit(AtkObject* root);

// Whether the bridge listens to the objects' signals now. It does only while a reader has asked
// for events: before that, and once the last reader has gone, a signal reaches no one.
bool BridgeListening();

// Hands a key pressed (`press`) or released to ATK's key-event listeners (the bridge's asks the
// readers, for as long as it allows itself); true when one of them takes it.
bool KeyTakenByListeners(bool press, const display::KeyStroke& stroke);

}  // namespace winplat::access
