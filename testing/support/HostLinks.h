#pragma once
#include <string>

// Links for test fixtures. Wine cannot make links itself, but it shows a
// symbolic link made on the host side (with ln, in the prefix's drive_c) as a
// link by name and in listings, while a handle opened on it, even without
// following links, reaches what it points to. On Windows the Windows calls
// make them.
namespace host_links {

bool UnderWine();

// A symbolic link at link (a Windows path whose folder exists) to the file or
// folder target (a Windows path). True when it stands there afterwards.
bool MakeSymbolicLink(const std::wstring& link, const std::wstring& target);

// Removes a link that MakeSymbolicLink made, never what it points to (Wine
// itself cannot remove a host link to a folder, and removes the target of
// one to an empty folder). True when nothing stands there afterwards.
bool RemoveSymbolicLink(const std::wstring& link);

// A drive letter that stands for the folder target while the object lives:
// under Wine a drive of the prefix, on Windows a drive made with subst.
class Drive {
public:
    Drive(wchar_t letter, const std::wstring& target);
    ~Drive();
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    bool Made() const { return made_; }
    std::wstring Root() const { return std::wstring(1, letter_) + L":\\"; }

private:
    wchar_t letter_;
    bool made_ = false;
    std::string unixEntry_;  // the prefix's dosdevices entry, under Wine
};

}  // namespace host_links
