#pragma once

// The further 100 ms waits after the first one that ShellExecuteAndWait
// allows the started program before it terminates it: about a minute.
constexpr int kShellExecuteFurtherWaits = 600;

// ShellExecuteAndWait with the number of further waits given, so that tests
// can reach the time limit within a second.
void ShellExecuteAndWaitFor(const wchar_t* szDirectory, const wchar_t* szFile, const wchar_t* szParameters,
                            int nFurtherWaits);
