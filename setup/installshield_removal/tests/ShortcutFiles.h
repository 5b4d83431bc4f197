#pragma once
#include <string>

// Shortcut (.lnk) files for the tests.
namespace shortcut {

// Made the way an installer makes it: IShellLinkW::SetPath and
// IPersistFile::Save (to a temporary file, then moved to lnkPath). COM is
// initialised and uninitialised around it.
bool CreateShellLink(const std::wstring& lnkPath, const std::wstring& targetPath);

// A shortcut that stores rawTarget exactly as given, as its local base path
// (the shell's SetPath would make a relative path absolute). An empty
// rawTarget gives a shortcut without a file-system path.
bool WriteRawShortcut(const std::wstring& lnkPath, const std::string& rawTarget);

}  // namespace shortcut
