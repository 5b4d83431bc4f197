#pragma once

// Opens szFile hidden through the shell with szParameters in szDirectory and
// waits for it, dispatching this thread's messages, for about 60 seconds;
// terminates it when it still runs then. Returns at once when nothing was
// started.
void ShellExecuteAndWait(const wchar_t* szDirectory, const wchar_t* szFile, const wchar_t* szParameters);

// The further 100 ms waits after the first one that ShellExecuteAndWait
// allows the started program before it terminates it: about a minute.
constexpr int kShellExecuteFurtherWaits = 600;

// ShellExecuteAndWait with the number of further waits given; the shipped
// call passes kShellExecuteFurtherWaits, tests a few.
void ShellExecuteAndWaitFor(const wchar_t* szDirectory, const wchar_t* szFile, const wchar_t* szParameters,
                            int nFurtherWaits);
