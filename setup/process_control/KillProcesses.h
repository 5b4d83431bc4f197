#pragma once

// Terminates the first running process whose program file name is a whole
// entry of szProcessList ("Quillon.exe"), letter case of A to Z aside.
// At most one process per call; traces its progress.
void KillProcesses(const wchar_t* szProcessList);
