#include "FolderRemoval.h"

#include "DebugTrace.h"
#include "FolderTreeRemoval.h"
#include "RemovalTarget.h"

namespace {

// An empty path, a drive and a drive's root are never touched.
bool IsShortPath(const wchar_t* szFolder) { return lstrlenW(szFolder) <= 3; }

}  // namespace

void TraceIgnoredFolder(const wchar_t* szFolder) { DebugTrace(L"RemoveFolder, ignore \"%s\" folder\n", szFolder); }

void RemoveFolder(const wchar_t* szFolder)
{
    if (IsShortPath(szFolder)) {
        TraceIgnoredFolder(szFolder);
        return;
    }
    RemovalTarget target;
    switch (target.Judge(szFolder)) {
    case RemovalTarget::Verdict::Refuse:
    case RemovalTarget::Verdict::Unreachable:
        TraceIgnoredFolder(szFolder);
        return;
    case RemovalTarget::Verdict::Absent:
        return;
    case RemovalTarget::Verdict::Remove:
        break;
    }

    FolderTreeRemoval tree(target.Protected());
    // The given folder is listed with the rights it has; its own owner and
    // access change only once its contents are gone.
    if (!tree.RemoveContents(target.Path())) {
        TraceIgnoredFolder(szFolder);
        return;
    }
    const DWORD dwAttributes = GetFileAttributesW(target.Path());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES)
        tree.RepairEntry(target.Path(), dwAttributes);
    target.ReleaseFolder();
    RemoveDirectoryW(target.Path());
}

BOOL IsProtectedFolder(const wchar_t* szFolder)
{
    RemovalTarget target;
    return IsShortPath(szFolder) || target.Judge(szFolder) == RemovalTarget::Verdict::Refuse ? TRUE : FALSE;
}
