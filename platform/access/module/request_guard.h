// The bus's requests that the bridge must not see: the accessibility bridge ends the process on
// some arguments that ATK turns away before the objects are asked (a text at a negative offset of a
// granularity it does not know). They are answered here, before the bridge, on the one connection
// through which every request comes.
#pragma once

namespace winplat::access {

// Guards the bridge's connection to the accessibility bus; after the bridge has started.
void GuardRequests();

}  // namespace winplat::access
