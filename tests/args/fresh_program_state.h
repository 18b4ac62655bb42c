// Puts the one program record back to its start values, as at process start.
#pragma once

#include <memory>

#include "state/program_state.h"

inline void ResetProgramState() {
    std::destroy_at(&programState);
    std::construct_at(&programState);
}
