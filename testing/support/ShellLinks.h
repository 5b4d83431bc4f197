#pragma once
#include <string>

// Shortcut (.lnk) files for test fixtures.
namespace shell_links {

// A shortcut to targetPath made the way an installer makes it, through the
// shell: IShellLinkW::SetPath and IPersistFile::Save. The shell makes the
// target absolute and refuses one longer than MAX_PATH. COM is joined on
// the calling thread for the call (it may be joined already).
bool MakeShellLink(const std::wstring& lnkPath, const std::wstring& targetPath);

// A shortcut written byte by byte that stores rawTarget exactly as given,
// as its local base path: a relative target, or one of any length, which
// the shell would not store. An empty rawTarget gives a shortcut without a
// file-system path.
bool WriteRawShortcut(const std::wstring& lnkPath, const std::string& rawTarget);

}  // namespace shell_links
