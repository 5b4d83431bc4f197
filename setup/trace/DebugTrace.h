#pragma once

// Sends one trace line, "<Quillon><Pakwell> " and the formatted message, to
// the debugger output. "%s" takes a wide string. The line holds at most 255
// characters; a longer one is cut at the end, its prefix kept. No line feed
// is added.
void DebugTrace(const wchar_t* format, ...);
