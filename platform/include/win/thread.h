// thread services of the layer.
#pragma once

#include "win/types.h"
