#pragma once
#include <windows.h>

#include "FileIdentity.h"
#include "UniqueResource.h"

// The folders on the way to a place, from its drive's root down, each opened
// as it is (a link is never followed) and held open without delete sharing:
// while held, none of them can be renamed, removed or replaced by a link, so
// the path keeps naming what was judged. What each folder is comes from its
// open handle, and so does its identity.
class HeldPath {
public:
    enum class Outcome {
        Held,         // every folder is held, none of them a link
        Link,         // a folder on the way, or the last one, is a link
        Missing,      // a folder on the way does not exist, or is a file
        Unreachable,  // one exists but cannot be opened or held
    };

    HeldPath() = default;
    HeldPath(const HeldPath&) = delete;
    HeldPath& operator=(const HeldPath&) = delete;

    // szPath: "\\?\X:\" and the folders below it, each named exactly, with
    // no empty, "." or ".." component and no trailing separator. Whatever
    // the outcome, the folders held before it was known stay held.
    Outcome Hold(const wchar_t* szPath);

    // Holds the file szFile ("\\?\" form, in the last folder held) the same
    // way: Link when it is one, Missing when it is none or a folder.
    Outcome HoldFile(const wchar_t* szFile);

    // The held folders, the root first.
    int Count() const { return count_; }
    const FileIdentity& IdentityAt(int index) const { return identities_[index]; }

    // Lets the last folder or file go, so that it can be removed; those
    // above it stay held.
    void ReleaseLast();

private:
    Outcome HoldEntry(const wchar_t* szPath, DWORD dwShareMode, bool bFolder);

    // Enough for the deepest path of 1024 characters: "\\?\X:\" and two
    // characters for each further folder.
    static constexpr int kMaxEntries = 512;

    UniqueHandle held_[kMaxEntries];
    FileIdentity identities_[kMaxEntries] = {};
    int count_ = 0;
};
