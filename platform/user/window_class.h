// The registered window classes, the layer's own "BUTTON" among them.
#pragma once

#include <memory>

#include "user/window.h"

namespace winplat::user {

// The class named `name` (case does not matter) or with the atom `name`; null when there is none.
std::shared_ptr<const WindowClass> FindClass(LPCSTR name);

}  // namespace winplat::user
