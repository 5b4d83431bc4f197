#include "FolderTreeRemoval.h"

#include "AdministratorsName.h"
#include "FolderRemoval.h"
#include "FormatCounted.h"
#include "UniqueResource.h"

namespace {

constexpr size_t kPathLength = 1024;  // characters, the terminator included

bool IsDotOrDotDot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

void ClearReadOnly(const wchar_t* szPath, DWORD dwAttributes)
{
    if (dwAttributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(szPath, dwAttributes & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace

void RemoveLink(const wchar_t* szPath, DWORD dwAttributes)
{
    if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(szPath);
    else
        DeleteFileW(szPath);
}

void RemoveFolderEntry(const wchar_t* szPath, DWORD dwAttributes, const wchar_t* szAccountName)
{
    // Attribute, owner and access changes all reach through a link to its
    // target, so a link gets none of them.
    if (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        RemoveLink(szPath, dwAttributes);
        return;
    }
    ClearReadOnly(szPath, dwAttributes);
    TakeOwnership(szPath);
    GrantAccess(szPath, szAccountName, GENERIC_ALL);
    if (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveFolderTree(szPath);
    else
        DeleteFileW(szPath);
}

void RemoveFolderTree(const wchar_t* szFolder)
{
    // One buffer per level: first the listing pattern, then each entry's path.
    wchar_t szPath[kPathLength];
    if (FormatCounted(szPath, kPathLength, L"%s\\*.*", szFolder) < 0)
        return;
    WIN32_FIND_DATAW found;
    UniqueFindHandle search(FindFirstFileW(szPath, &found));
    if (!search)
        return;

    wchar_t szAdministrators[kAccountNameLength];
    LookUpAdministratorsName(szAdministrators);

    do {
        if (IsDotOrDotDot(found.cFileName))
            continue;
        // A cut path would name some other entry, or this folder itself.
        if (FormatCounted(szPath, kPathLength, L"%s\\%s", szFolder, found.cFileName) < 0)
            continue;
        RemoveFolderEntry(szPath, found.dwFileAttributes, szAdministrators);
    } while (FindNextFileW(search.get(), &found));
    search.reset();

    DWORD dwAttributes = GetFileAttributesW(szFolder);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES)
        ClearReadOnly(szFolder, dwAttributes);
    TakeOwnership(szFolder);
    GrantAccess(szFolder, szAdministrators, GENERIC_ALL);
    RemoveDirectoryW(szFolder);
}
