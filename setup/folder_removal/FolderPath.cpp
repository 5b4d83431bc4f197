/*
 * Helpers for the text of folder paths. MakeFullPath turns a path into its full form, and
 * MakeComparable upper-cases it, before IsSameOrAbove or a PathList compares anything, so both
 * sides of a comparison must go through these steps first. CutToParent walks a full path up toward
 * its drive root. PathList keeps each distinct path once on the process heap and marks itself
 * incomplete when memory runs out.
 */
#include "FolderPath.h"

#include "FormatCounted.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

bool IsDrivePath(const wchar_t* szPath)
{
    // Short-circuiting stops at the first character that fails, so a string shorter than three
    // characters is never read past its terminator.
    return IsDriveLetter(szPath[0]) && szPath[1] == L':' && IsSeparator(szPath[2]);
}

bool HasLongPrefix(const wchar_t* szPath)
{
    // A shorter string fails at its terminator, so nothing beyond it is read.
    for (int i = 0; i < kLongPrefixLength; ++i)
        if (szPath[i] != kLongPrefix[i])
            return false;
    return true;
}

bool IsExactLongDrivePath(const wchar_t* szPath)
{
    if (!HasLongPrefix(szPath))
        return false;
    const wchar_t* szDrivePath = szPath + kLongPrefixLength;
    if (!IsDriveLetter(szDrivePath[0]) || szDrivePath[1] != L':' || szDrivePath[2] != L'\\')
        return false;
    const wchar_t* start = szDrivePath + 3;
    // Each pass checks one component, from start up to the next backslash or the end. For example,
    // "\\?\C:\a\" ends in an empty component and is rejected.
    for (const wchar_t* p = start;; ++p) {
        if (*p == L'/')
            return false;
        if (*p != L'\\' && *p != L'\0')
            continue;
        const size_t length = p - start;
        if (length == 0 || (start[0] == L'.' && (length == 1 || (length == 2 && start[1] == L'.'))))
            return false;
        if (*p == L'\0')
            return true;
        start = p + 1;
    }
}

bool MakeFullPath(const wchar_t* szPath, FolderPathBuffer& szFull)
{
    FolderPathBuffer absolute;
    // When the buffer is too small, GetFullPathNameW returns the size it needs, which is at least
    // kFolderPathLength, so such a path is refused.
    DWORD length = GetFullPathNameW(szPath, kFolderPathLength, absolute, nullptr);
    if (length == 0 || length >= kFolderPathLength || !IsDrivePath(absolute))
        return false;
    // A short (8.3) name would hide a match; a path that does not exist
    // keeps the names it was given.
    length = GetLongPathNameW(absolute, szFull, kFolderPathLength);
    if (length == 0 || length >= kFolderPathLength) {
        length = lstrlenW(absolute);
        CopyMemory(szFull, absolute, (length + 1) * sizeof(wchar_t));
    }
    // Trailing backslashes are cut but the root's is kept: "C:\a\\" becomes "C:\a", and "C:\"
    // stays as it is.
    while (length > 3 && szFull[length - 1] == L'\\')
        szFull[--length] = L'\0';
    return IsDrivePath(szFull);
}

bool IsDriveRoot(const wchar_t* szFull) { return IsDrivePath(szFull) && szFull[3] == L'\0'; }

void MakeComparable(const wchar_t* szFull, FolderPathBuffer& szComparable)
{
    FormatCounted(szComparable, kFolderPathLength, L"%s", szFull);
    CharUpperBuffW(szComparable, lstrlenW(szComparable));
}

bool IsSameOrAbove(const wchar_t* szAbove, const wchar_t* szPath)
{
    int length = lstrlenW(szAbove);
    if (length == 0 || lstrlenW(szPath) < length)
        return false;
    for (int i = 0; i < length; ++i)
        if (szAbove[i] != szPath[i])
            return false;
    // Matching must end on a component boundary: "C:\A" is above "C:\A\B" but not above "C:\AB",
    // while the root "C:\" ends in a separator and so is above every path on its drive.
    return szPath[length] == L'\0' || szPath[length] == L'\\' || szAbove[length - 1] == L'\\';
}

bool IsDotOrDotDot(const wchar_t* szName)
{
    return szName[0] == L'.' && (szName[1] == L'\0' || (szName[1] == L'.' && szName[2] == L'\0'));
}

bool CutToParent(wchar_t* szPath)
{
    if (IsDriveRoot(szPath))
        return false;
    wchar_t* lastSeparator = nullptr;
    for (wchar_t* p = szPath; *p; ++p)
        if (*p == L'\\')
            lastSeparator = p;
    if (lastSeparator == nullptr)
        return false;
    // "X:\a" holds on to the root's separator.
    lastSeparator[lastSeparator == szPath + 2 ? 1 : 0] = L'\0';
    return true;
}

PathList::~PathList()
{
    if (text_)
        HeapFree(GetProcessHeap(), 0, text_);
}

bool PathList::Contains(const wchar_t* szPath) const
{
    for (const wchar_t* p = First(); p; p = Next(p))
        if (lstrcmpW(p, szPath) == 0)
            return true;
    return false;
}

void PathList::Add(const wchar_t* szPath)
{
    // Once the list is incomplete it takes nothing more. Duplicates are found by a linear search
    // and skipped.
    if (!bComplete_ || Contains(szPath))
        return;
    const size_t length = lstrlenW(szPath) + 1;
    if (used_ + length > capacity_) {
        // Capacity doubles the room needed: with 10 characters used and 6 more added, it grows to
        // 32.
        const size_t capacity = (used_ + length) * 2;
        void* grown = text_ ? HeapReAlloc(GetProcessHeap(), 0, text_, capacity * sizeof(wchar_t))
                            : HeapAlloc(GetProcessHeap(), 0, capacity * sizeof(wchar_t));
        // On failure the old block and its paths stay, and HeapReAlloc leaves the original in
        // place.
        if (!grown) {
            bComplete_ = false;
            return;
        }
        text_ = static_cast<wchar_t*>(grown);
        capacity_ = capacity;
    }
    CopyMemory(text_ + used_, szPath, length * sizeof(wchar_t));
    used_ += length;
}

const wchar_t* PathList::Next(const wchar_t* szPath) const
{
    const wchar_t* next = szPath + lstrlenW(szPath) + 1;
    // Past the last character in use there is no further path, so the walk ends with null.
    return next < text_ + used_ ? next : nullptr;
}
