#pragma once

// Opens szFile hidden through the shell with szParameters in szDirectory and
// waits for it, dispatching this thread's messages, for about 60 seconds;
// terminates it when it still runs then. Returns at once when nothing was
// started.
void ShellExecuteAndWait(const wchar_t* szDirectory, const wchar_t* szFile, const wchar_t* szParameters);
