/*
 * Opens each folder from a drive root down to a given folder, one handle per component, and keeps
 * the handles and identities in fixed arrays. Hold walks the path by cutting a local copy at each
 * separator. HoldEntry opens one entry and sorts the result into an Outcome. HoldFile adds one
 * file below the last folder. ReleaseLast drops the deepest handle.
 */
#include "HeldPath.h"

#include "FormatCounted.h"
#include "OpenedEntry.h"

namespace {

constexpr int kLongPrefixLength = 4;  // "\\?\"
constexpr int kRootLength = kLongPrefixLength + 3;  // "\\?\X:\"
constexpr int kPathLength = 1024;  // characters, the terminator included

// Only the shape is checked: any non-null character serves as the drive letter.
bool IsLongDriveRoot(const wchar_t* szPath)
{
    return szPath[0] == L'\\' && szPath[1] == L'\\' && szPath[2] == L'?' && szPath[3] == L'\\' && szPath[4] != L'\0' &&
           szPath[5] == L':' && szPath[6] == L'\\';
}

}  // namespace

HeldPath::Outcome HeldPath::Hold(const wchar_t* szPath)
{
    if (!IsLongDriveRoot(szPath) || lstrlenW(szPath) >= kPathLength)
        return Outcome::Unreachable;
    wchar_t szWay[kPathLength];
    FormatCounted(szWay, kPathLength, L"%s", szPath);

    // A root cannot be renamed or replaced: it is held only for its identity,
    // and shares everything.
    const wchar_t separatorAfterRoot = szWay[kRootLength];
    szWay[kRootLength] = L'\0';
    Outcome outcome = HoldEntry(szWay, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true);
    szWay[kRootLength] = separatorAfterRoot;
    if (outcome != Outcome::Held || separatorAfterRoot == L'\0')
        return outcome;

    // Each separator, and then the terminator, ends one component, so \\?\C:\A\B holds \\?\C:\A
    // and then \\?\C:\A\B.
    for (wchar_t *start = szWay + kRootLength, *end = start;; ++end) {
        if (*end != L'\\' && *end != L'\0')
            continue;
        // An empty component would name the folder above it again.
        if (end == start)
            return Outcome::Unreachable;
        start = end + 1;
        const wchar_t separator = *end;
        *end = L'\0';
        outcome = HoldEntry(szWay, kHoldShareMode, true);
        *end = separator;
        // Reaching the terminator is the loop's only way out after a success.
        if (outcome != Outcome::Held || separator == L'\0')
            return outcome;
    }
}

HeldPath::Outcome HeldPath::HoldFile(const wchar_t* szFile) { return HoldEntry(szFile, kHoldShareMode, false); }

HeldPath::Outcome HeldPath::HoldEntry(const wchar_t* szPath, DWORD dwShareMode, bool bFolder)
{
    if (count_ == kMaxEntries)
        return Outcome::Unreachable;
    OpenedEntry entry;
    switch (entry.Open(szPath, kHoldAccess, dwShareMode)) {
    case ERROR_SUCCESS:
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return Outcome::Missing;
    default:
        return Outcome::Unreachable;
    }
    const EntryKind kind = entry.Kind();
    if (kind == EntryKind::Link)
        return Outcome::Link;
    // A folder where a file was expected, or the reverse, counts as Missing.
    if (kind != (bFolder ? EntryKind::Folder : EntryKind::File))
        return Outcome::Missing;
    identities_[count_] = entry.Identity();
    held_[count_++] = entry.ReleaseHandle();
    return Outcome::Held;
}

void HeldPath::ReleaseLast()
{
    // The identity stays in identities_, but Count no longer covers it.
    if (count_ > 0)
        held_[--count_].reset();
}
