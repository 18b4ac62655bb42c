// The platform's error code for an errno value of the system underneath.
#pragma once

#include "win/types.h"

namespace winplat {

DWORD ErrorFromErrno(int error);

// Sets the calling thread's last error from `error` (an errno value).
void SetLastErrorFromErrno(int error);

}  // namespace winplat
