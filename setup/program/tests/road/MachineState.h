#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "FileTree.h"
#include "ShellLinks.h"
#include "SystemNames.h"
#include "TaskSchedulerClient.h"
#include "TextFiles.h"

// Reading and changing the things Setup works on: registry keys and values
// below HKLM (in this program's own view, which is the view the Setup
// built beside it reads), files and folders, shortcuts and scheduled tasks.
namespace road {

constexpr wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// The registry view that this program and the Setup beside it do not read:
// the 64-bit one for the i686 build (a 32-bit program on 64-bit Windows
// reads Wow6432Node), the 32-bit one for the x86_64 build. The functions
// that take a view use the program's own view when given 0.
constexpr REGSAM kOtherView = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

bool KeyExists(HKEY root, const std::wstring& path, REGSAM view = 0);
// Deletes path with all its subkeys; a missing key is no failure.
void DeleteKeyTree(HKEY root, const std::wstring& path, REGSAM view = 0);
bool SetStringValue(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value,
                    REGSAM view = 0);
bool SetDwordValue(HKEY root, const std::wstring& path, const std::wstring& name, DWORD value, REGSAM view = 0);
// A REG_SZ value, or nothing when it is missing or of another type.
std::optional<std::wstring> GetStringValue(HKEY root, const std::wstring& path, const std::wstring& name);
bool ValueExists(HKEY root, const std::wstring& path, const std::wstring& name);
void DeleteValue(HKEY root, const std::wstring& path, const std::wstring& name);
// Names of the subkeys of path.
std::vector<std::wstring> SubkeyNames(HKEY root, const std::wstring& path);

bool PathExists(const std::wstring& path);
bool CreateFolders(const std::wstring& path);  // with every missing parent
// Whole files, UTF-8 text and the clean-up of a tree, as every test has them.
using testing_files::DeleteTree;
using testing_files::ReadTextFile;
using testing_files::Utf8;
using testing_files::WriteTextFile;
// Every file and folder below path, relative to it, sorted.
std::vector<std::wstring> ListTree(const std::wstring& path);

// The shell's folders, shortcuts made as an installer makes them, and tasks
// in the root folder of the Task Scheduler service, as every test has them.
using shell_links::MakeShellLink;
using task_scheduler::DeleteTask;
using task_scheduler::RegisterTask;
using task_scheduler::TaskExists;
using testing_support::ShellFolder;

}  // namespace road
