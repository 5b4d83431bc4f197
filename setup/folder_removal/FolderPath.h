#pragma once
#include <windows.h>

// The text of the folder paths that RemoveFolder judges: plain absolute
// drive paths, brought into one full form so that two spellings of a
// folder compare equal.

constexpr DWORD kFolderPathLength = 1024;  // characters, the terminator included
using FolderPathBuffer = wchar_t[kFolderPathLength];

// The prefix of a path that the system takes as written: "\\?\".
constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr int kLongPrefixLength = 4;
bool HasLongPrefix(const wchar_t* szPath);

// "X:\" or "X:/" and anything after it.
bool IsDrivePath(const wchar_t* szPath);

// "\\?\X:\" and at least one folder, each named exactly: no empty, "." or
// ".." component, no "/" and no trailing separator. The system takes such a
// path as it stands (a name may end in a dot or a blank), so it is never
// brought into another form.
bool IsExactLongDrivePath(const wchar_t* szPath);

// The full form of a drive path: absolute, "." and ".." resolved as Windows
// resolves them (trailing dots and blanks of a name go too), the long names
// of the folders that exist, and no trailing separator but for a drive's
// root, "X:\". False when it does not fit or is no drive path afterwards
// (a device name such as "C:\x\CON" becomes "\\.\CON").
bool MakeFullPath(const wchar_t* szPath, FolderPathBuffer& szFull);

bool IsDriveRoot(const wchar_t* szFull);

// The upper-case copy of a full path in which paths are compared.
void MakeComparable(const wchar_t* szFull, FolderPathBuffer& szComparable);

// True when szAbove is szPath itself or a folder that holds it, by whole
// components. Both in comparable form.
bool IsSameOrAbove(const wchar_t* szAbove, const wchar_t* szPath);

// "." and "..", which a folder's listing holds besides its entries.
bool IsDotOrDotDot(const wchar_t* szName);

// Cuts szPath (full form) to the folder that holds it; false for a root.
bool CutToParent(wchar_t* szPath);

// Paths kept on the process heap, each once (compared as they are given).
// A list that could not grow for want of memory says so.
class PathList {
public:
    PathList() = default;
    ~PathList();
    PathList(const PathList&) = delete;
    PathList& operator=(const PathList&) = delete;

    bool Contains(const wchar_t* szPath) const;
    void Add(const wchar_t* szPath);
    bool Complete() const { return bComplete_; }

    // The paths in the order they were added: First, then Next until null.
    const wchar_t* First() const { return used_ ? text_ : nullptr; }
    const wchar_t* Next(const wchar_t* szPath) const;

private:
    wchar_t* text_ = nullptr;  // the paths one after another, each terminated
    size_t used_ = 0;          // characters
    size_t capacity_ = 0;
    bool bComplete_ = true;
};
