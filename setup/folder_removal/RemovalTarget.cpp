#include "RemovalTarget.h"

#include "FormatCounted.h"
#include "OpenedEntry.h"

namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr int kLongPrefixLength = 4;

bool HasLongPrefix(const wchar_t* szPath)
{
    for (int i = 0; i < kLongPrefixLength; ++i)
        if (szPath[i] != kLongPrefix[i])
            return false;
    return true;
}

// A network drive, or a drive made with subst: the latter stands for a
// folder ("\??\C:\Windows") and is one more spelling of it.
bool IsLocalDrive(wchar_t letter)
{
    const wchar_t root[] = {letter, L':', L'\\', L'\0'};
    if (GetDriveTypeW(root) == DRIVE_REMOTE)
        return false;
    const wchar_t device[] = {letter, L':', L'\0'};
    FolderPathBuffer target;
    if (!QueryDosDeviceW(device, target, kFolderPathLength))
        return GetLastError() != ERROR_INSUFFICIENT_BUFFER;
    return !(target[0] == L'\\' && target[1] == L'?' && target[2] == L'?' && target[3] == L'\\');
}

}  // namespace

RemovalTarget::Verdict RemovalTarget::Judge(const wchar_t* szFolder)
{
    const wchar_t* szPlain = HasLongPrefix(szFolder) ? szFolder + kLongPrefixLength : szFolder;
    FolderPathBuffer full;
    if (!IsDrivePath(szPlain) || !MakeFullPath(szPlain, full) || IsDriveRoot(full) || !IsLocalDrive(full[0]))
        return Verdict::Refuse;

    FolderPathBuffer comparable;
    MakeComparable(full, comparable);
    protected_.Gather(comparable);
    if (protected_.CoversCandidate())
        return Verdict::Refuse;

    if (FormatCounted(szPath_, kFolderPathLength, L"%s%s", kLongPrefix, full) < 0)
        return Verdict::Refuse;
    Verdict verdict = HoldEveryFolder();
    if (verdict != Verdict::Remove)
        return verdict;

    // A second guard, which does not rest on links showing as links.
    FileIdentity identity;
    if (!ReadIdentityFollowingLinks(szPath_, identity))
        return Verdict::Absent;
    protected_.ReadIdentities();
    return protected_.CoversIdentity(identity) ? Verdict::Refuse : Verdict::Remove;
}

RemovalTarget::Verdict RemovalTarget::HoldEveryFolder()
{
    // From the first folder below the root, "\\?\X:\a", down to the target.
    wchar_t* const szRest = szPath_ + kLongPrefixLength + 3;
    for (wchar_t* end = szRest;; ++end) {
        if (*end != L'\\' && *end != L'\0')
            continue;
        if (heldCount_ == kMaxHeldFolders)
            return Verdict::Absent;
        const wchar_t separator = *end;
        *end = L'\0';
        OpenedEntry entry;
        const DWORD dwError = entry.Open(szPath_, kHoldAccess, kHoldShareMode);
        *end = separator;
        if (dwError != ERROR_SUCCESS)
            return Verdict::Absent;
        if (entry.Kind() == EntryKind::Link)
            return Verdict::Refuse;
        if (entry.Kind() != EntryKind::Folder)
            return Verdict::Absent;
        held_[heldCount_++] = entry.ReleaseHandle();
        if (separator == L'\0')
            return Verdict::Remove;
    }
}

void RemovalTarget::ReleaseFolder()
{
    if (heldCount_ > 0)
        held_[--heldCount_].reset();
}
