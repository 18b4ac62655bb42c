/*
 * Sorts the stored command-line tokens into switches, which change the show flags, and file names.
 * InitOptionTable has to run first, because FindOption passes the table's entries to strcmp. The
 * file names are pointers into argSlots, not copies, so they hold only until the slots are freed
 * or filled again.
 */
#include "args/options.h"

#include <cstring>

#include "state/program_state.h"

void InitOptionTable() {
    programState.optionTable[OptionHelpSlash] = "/?";
    programState.optionTable[OptionHelpDash] = "-?";
    programState.optionTable[OptionNoResult] = "-ns";
    programState.optionTable[OptionNoVersion] = "-ni";
    programState.optionTable[OptionNoNames] = "-nn";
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
            case OptionHelpSlash:
            case OptionHelpDash:
                programState.showHelp = true;
                break;
            case OptionNoResult:
                programState.showResult = false;
                break;
            case OptionNoVersion:
                programState.showVersion = false;
                break;
            case OptionNoNames:
                programState.showNames = false;
                break;
            default:
                // FindOption's -1 lands here, so a mistyped switch such as "-x" or "-NS" is taken
                // as a file name.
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
