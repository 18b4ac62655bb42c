// The last answer of the layer to memory that ran out where no call could fail on its own: at the
// start of the process, before the program runs, or in the middle of a program's thread, which
// cannot go on once part of it has unwound. One line names it and the process ends with status 1.
#pragma once

namespace winplat {

// The name the line begins with, from the start of the process on; `name` lives as long as it
// (argv's).
void NameProgramForMemoryReport(const char* name);

// Writes "<program>: not enough memory" (without a name given, "not enough memory") on the standard
// error and ends the process with status 1,
// without running destructors under the feet of the other threads. Makes no object.
[[noreturn]] void EndForWantOfMemory();

}  // namespace winplat
