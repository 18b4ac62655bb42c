/*
 * Defines the single programState object, which starts with its header's default values.
 */
#include "state/program_state.h"

ProgramState programState;
