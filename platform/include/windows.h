// Our stand-in for the Windows API header: the program includes <windows.h> on both targets and finds
// this one first on Linux. Each service declares its own part.
#pragma once

#include "win/types.h"
#include "win/kernel.h"
#include "win/thread.h"
#include "win/file.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"
