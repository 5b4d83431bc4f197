#pragma once

// A list of program names and a program's file name, and whether the name
// is a whole entry of the list: rows of the matching itself
// (ProcessNameMatchTest.cpp) and of KillProcesses against a running
// program of that name (KillProcessesTest.cpp).
struct ListEntryRow {
    const char* name;
    const char* reason;
    const wchar_t* list;
    const wchar_t* fileName;
    bool whole;  // the name matches the list, and the program is terminated
};
