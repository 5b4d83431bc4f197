#pragma once

// The part of a process command line after the program name, as Windows
// start-up code forms it for WinMain: the name ends at the end of the line or
// at the first character of code 1 to 32 outside double quotes (each quote in
// the name toggles the quoted state); the characters of code 1 to 32 after
// the name are skipped; the rest is returned unchanged. Never null.
const wchar_t* CommandLineTail(const wchar_t* commandLine);
