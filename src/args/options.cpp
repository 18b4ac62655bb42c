#include "args/options.h"

#include <cstring>

#include "state/program_state.h"

void InitOptionTable() {
    programState.optionTable[0] = "/?";
    programState.optionTable[1] = "-?";
    programState.optionTable[2] = "-ns";
    programState.optionTable[3] = "-ni";
    programState.optionTable[4] = "-nn";
}

int FindOption(const char* token) {
    for (int index = 0; index < kOptionCount; ++index) {
        if (std::strcmp(token, programState.optionTable[index]) == 0) {
            return index;
        }
    }
    return -1;
}

void ClassifyArguments() {
    for (int slot = 1; slot < programState.argCount; ++slot) {
        char* token = programState.argSlots[slot];
        switch (FindOption(token)) {
            case 0:
            case 1:
                programState.showHelp = true;
                break;
            case 2:
                programState.showResult = false;
                break;
            case 3:
                programState.showVersion = false;
                break;
            case 4:
                programState.showNames = false;
                break;
            default:
                if (programState.fileCount == 0) {
                    programState.firstFileName = token;
                    programState.fileCount = 1;
                } else {
                    programState.secondFileName = token;
                    programState.fileCount = 2;
                }
                break;
        }
    }
}
