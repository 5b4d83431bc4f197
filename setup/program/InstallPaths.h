#pragma once
#include <windows.h>
#include <stddef.h>

// The two paths that Setup forms from folders the system reports. Neither is
// ever formed from a cut folder: when a folder does not fit its buffer, or
// the path does not fit behind it, there is no path and the step that needs
// it is left out.

// Room for the path of Setup's own program file and for the package path.
constexpr DWORD kModulePathSize = 1024;
constexpr size_t kPackagePathSize = 1024;

// szDirectory (cchDirectory characters) holds the Windows folder, which
// GetWindowsDirectoryW wrote there with uResult as its result. Appends
// "\system32" and returns TRUE; returns FALSE and leaves szDirectory alone
// when the folder was not read (0), did not fit (uResult is then the size it
// needs), or leaves no room for "\system32" and the terminator.
BOOL AppendSystemFolder(wchar_t* szDirectory, size_t cchDirectory, UINT uResult);

// The uninstaller's working folder, "<Windows folder>\system32".
BOOL GetUninstallerFolder(wchar_t (&szDirectory)[MAX_PATH]);

// szModulePath is what GetModuleFileNameW, with the result dwResult, read
// into a buffer of cchModuleBuffer characters. Writes the package path
// "<its folder>\data\409.msi" into szPackage (cchPackage characters) and
// returns TRUE; the folder is the text before the last backslash, empty
// without one. Returns FALSE with szPackage empty when the program path was
// not read whole (0, or it filled the buffer and may be cut) or the package
// path does not fit.
BOOL FormPackagePath(const wchar_t* szModulePath, DWORD dwResult, DWORD cchModuleBuffer, wchar_t* szPackage,
                     size_t cchPackage);

// The new package beside Setup's own program file.
BOOL GetPackagePath(wchar_t (&szPackage)[kPackagePathSize]);
