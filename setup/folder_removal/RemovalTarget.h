#pragma once
#include <windows.h>

#include "FolderPath.h"
#include "ProtectedFolders.h"
#include "UniqueResource.h"

// The folder given to RemoveFolder: judged before anything is touched, and
// held while it is removed.
//
// It is refused when it is not a plain absolute path on a local drive (a
// \\?\ prefix before a drive is dropped), when it is a protected folder, holds
// one or lies in the Windows folder (by its full path, see ProtectedFolders),
// when any folder on its way, itself included, is a link, and when what it
// reaches has the identity of a protected folder or of a folder above one.
//
// With no link on the way, its path names the place it really is, so the
// path rules hold. Every folder on the way stays open without delete sharing
// until the target goes, so none of them can be renamed or swapped for a
// junction meanwhile.
class RemovalTarget {
public:
    enum class Verdict {
        Remove,
        Refuse,  // never to be removed
        Absent,  // missing, no folder, or cannot be held: nothing to do
    };

    RemovalTarget() = default;
    RemovalTarget(const RemovalTarget&) = delete;
    RemovalTarget& operator=(const RemovalTarget&) = delete;

    Verdict Judge(const wchar_t* szFolder);

    // "\\?\" and the full path: names the folder exactly, whatever its last
    // characters are. Valid after Judge has said Remove.
    const wchar_t* Path() const { return szPath_; }
    const ProtectedFolders& Protected() const { return protected_; }

    // Lets the folder itself go, so that it can be removed; the folders
    // above it stay held.
    void ReleaseFolder();

private:
    Verdict HoldEveryFolder();

    // "\\?\X:\" and one character for each further folder and separator.
    static constexpr int kMaxHeldFolders = kFolderPathLength / 2;

    FolderPathBuffer szPath_ = {};
    ProtectedFolders protected_;
    UniqueHandle held_[kMaxHeldFolders];
    int heldCount_ = 0;
};
