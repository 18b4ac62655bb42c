// The switch table, and the sorting of the stored tokens into switches and file names.
#pragma once

// Fills optionTable with the five switch texts: "/?", "-?", "-ns", "-ni", "-nn".
void InitOptionTable();

// The index of the switch that equals `token` byte for byte (case counts), or -1 for a file name.
int FindOption(const char* token);

// Turns the tokens in slots 1 to argCount - 1 into the show flags and the two file names. The first
// name is the first token that is no switch; every later name replaces the second.
void ClassifyArguments();
