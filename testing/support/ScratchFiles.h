#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "FileTree.h"

// Files and folders for tests that remove real trees. Paths are plain drive
// paths; the helpers reach long ones through the \\?\ form.
namespace scratch {

// The \\?\ form of a long path, and the clean-up of a tree (FileTree.h).
using testing_files::DeleteTree;
using testing_files::LongPath;

bool Exists(const std::wstring& path);
DWORD Attributes(const std::wstring& path);  // INVALID_FILE_ATTRIBUTES when missing
void MakeFolder(const std::wstring& path);   // with the folders above it
void MakeFile(const std::wstring& path, const std::string& text = "scratch", DWORD attributes = 0);

// The owner, group and DACL of path as GetFileSecurityW reports them (under
// Wine, a DACL made from the Unix mode bits); empty when it cannot be read.
std::vector<BYTE> SecurityOf(const std::wstring& path);

// A fresh folder under C:\ for one test, erased again at the end.
class Folder {
public:
    explicit Folder(const std::wstring& name);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::wstring& path() const { return path_; }
    std::wstring operator/(const std::wstring& relative) const { return path_ + L"\\" + relative; }

private:
    std::wstring path_;
};

// Makes a folder the current directory for a while.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::wstring& path);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::wstring previous_;
};

}  // namespace scratch
