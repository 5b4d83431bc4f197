#pragma once
#include <string>

// What the system under test calls its folders and groups, asked of it
// directly, so that tests compare with the system and not with the code
// they test.
namespace testing_support {

// The shell's current path of a folder (SHGetFolderPathW); empty when it
// has none.
std::wstring ShellFolder(int csidl);

// The local name of the Administrators group (CreateWellKnownSid and
// LookupAccountSidW); empty when it cannot be found.
std::wstring AdministratorsGroupName();

}  // namespace testing_support
