/*
 * Forms the two paths Setup needs from folders the system reports: the uninstaller's working
 * folder, which is the Windows folder plus "\system32", and the package path beside Setup's own
 * program file. Each path has a form step that takes the API's result and buffer size, so a
 * crafted result can be tested, and a getter that calls the API and passes its result on. No path
 * is formed from a folder that was not read whole, or when the result would not fit.
 */
#include "InstallPaths.h"

#include "CString.h"
#include "FormatCounted.h"
#include "PathParts.h"

namespace {
constexpr wchar_t kSystemFolder[] = L"\\system32";
// The string's length without its terminator: 9 characters.
constexpr size_t kSystemFolderLength = sizeof(kSystemFolder) / sizeof(kSystemFolder[0]) - 1;
constexpr wchar_t kPackagePathFormat[] = L"%s\\data\\409.msi";
}  // namespace

BOOL AppendSystemFolder(wchar_t* szDirectory, size_t cchDirectory, UINT uResult)
{
    // GetWindowsDirectoryW returns 0 on failure, or the size it needs, counting the terminator,
    // when the folder did not fit; either case rejects the folder.
    if (uResult == 0 || uResult >= cchDirectory)
        return FALSE;
    // With MAX_PATH 260, a 250-character folder gives 250 + 9 + 1 = 260 and fits; a 251-character
    // folder gives 261 and is rejected.
    if (uResult + kSystemFolderLength + 1 > cchDirectory)
        return FALSE;
    lstrcatW(szDirectory, kSystemFolder);
    return TRUE;
}

BOOL GetUninstallerFolder(wchar_t (&szDirectory)[MAX_PATH])
{
    ZeroMemory(szDirectory, sizeof(szDirectory));
    UINT uResult = GetWindowsDirectoryW(szDirectory, MAX_PATH);
    return AppendSystemFolder(szDirectory, MAX_PATH, uResult);
}

BOOL FormPackagePath(const wchar_t* szModulePath, DWORD dwResult, DWORD cchModuleBuffer, wchar_t* szPackage,
                     size_t cchPackage)
{
    if (cchPackage == 0)
        return FALSE;
    szPackage[0] = L'\0';
    // A result equal to the buffer size means the path filled the buffer and may have been cut.
    if (dwResult == 0 || dwResult >= cchModuleBuffer)
        return FALSE;

    // A copy that could not be made (no memory) is empty, and an empty folder
    // would put the package at the root of the current drive.
    CString strFolder(szModulePath);
    // Comparing lengths detects a copy that could not be made.
    if (strFolder.GetLength() != lstrlenW(szModulePath))
        return FALSE;
    strFolder.Truncate(FolderPartLength(strFolder));

    // A negative result is treated as not fitting; the buffer is emptied again so no partial path
    // is left behind.
    if (FormatCounted(szPackage, cchPackage, kPackagePathFormat, static_cast<PCWSTR>(strFolder)) < 0) {
        szPackage[0] = L'\0';
        return FALSE;
    }
    return TRUE;
}

BOOL GetPackagePath(wchar_t (&szPackage)[kPackagePathSize])
{
    szPackage[0] = L'\0';
    CString strModulePath;
    // GetBuffer can return null when memory runs out; the package buffer was already emptied
    // above.
    PWSTR buffer = strModulePath.GetBuffer(kModulePathSize);
    if (buffer == nullptr)
        return FALSE;
    DWORD dwResult = GetModuleFileNameW(nullptr, buffer, kModulePathSize);
    // Releasing the buffer sets the string's length from the terminator before the string is read
    // as a path.
    strModulePath.ReleaseBuffer();
    return FormPackagePath(strModulePath, dwResult, kModulePathSize, szPackage, kPackagePathSize);
}
