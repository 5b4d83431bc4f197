#include "RemovalTarget.h"

#include "FormatCounted.h"

namespace {

// A network drive, or a drive made with subst: the latter stands for a
// folder ("\??\C:\Windows") and is one more spelling of it. A drive that
// stands for a folder in any other way is caught by the identities on its
// way.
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
    FolderPathBuffer comparable;
    if (!FormPaths(szFolder, comparable) || IsDriveRoot(comparable) || !IsLocalDrive(comparable[0]))
        return Verdict::Refuse;

    protected_.Gather(comparable);
    if (protected_.CoversCandidate())
        return Verdict::Refuse;
    protected_.ReadIdentities();

    const Verdict verdict = JudgeWay();
    if (verdict != Verdict::Remove)
        return verdict;

    // A second guard, which does not rest on links showing as links.
    FileIdentity reached;
    if (!ReadIdentityFollowingLinks(szPath_, reached))
        return Verdict::Unreachable;
    return protected_.CoversIdentity(reached) ? Verdict::Refuse : Verdict::Remove;
}

// szPath_: the \\?\ form to act on; szComparable: the full drive path in the
// form in which the protected folders' paths are compared.
bool RemovalTarget::FormPaths(const wchar_t* szFolder, FolderPathBuffer& szComparable)
{
    if (HasLongPrefix(szFolder)) {
        if (!IsExactLongDrivePath(szFolder) || lstrlenW(szFolder) >= static_cast<int>(kFolderPathLength))
            return false;
        FormatCounted(szPath_, kFolderPathLength, L"%s", szFolder);
        // Long names in place of short ones, still exactly this folder; as
        // given where the folder cannot be found.
        FolderPathBuffer longPath;
        const DWORD length = GetLongPathNameW(szPath_, longPath, kFolderPathLength);
        const bool bLong = length > 0 && length < kFolderPathLength && IsExactLongDrivePath(longPath);
        MakeComparable((bLong ? longPath : szPath_) + kLongPrefixLength, szComparable);
        return true;
    }
    FolderPathBuffer full;
    if (!IsDrivePath(szFolder) || !MakeFullPath(szFolder, full))
        return false;
    MakeComparable(full, szComparable);
    return FormatCounted(szPath_, kFolderPathLength, L"%s%s", kLongPrefix, full) >= 0;
}

RemovalTarget::Verdict RemovalTarget::JudgeWay()
{
    switch (way_.Hold(szPath_)) {
    case HeldPath::Outcome::Held:
        break;
    case HeldPath::Outcome::Link:
        return Verdict::Refuse;
    case HeldPath::Outcome::Missing:
        return Verdict::Absent;
    case HeldPath::Outcome::Unreachable:
        return Verdict::Unreachable;
    }
    // No drive letter or mount point leads below these folders: the way
    // itself says where it runs.
    for (int i = 0; i < way_.Count(); ++i)
        if (protected_.CoversEverythingBelow(way_.IdentityAt(i)))
            return Verdict::Refuse;
    return protected_.CoversIdentity(way_.IdentityAt(way_.Count() - 1)) ? Verdict::Refuse : Verdict::Remove;
}
