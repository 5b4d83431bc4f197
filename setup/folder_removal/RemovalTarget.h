#pragma once
#include <windows.h>

#include "FolderPath.h"
#include "HeldPath.h"
#include "ProtectedFolders.h"

// The folder given to RemoveFolder: judged before anything is touched, and
// held while it is removed.
//
// It is refused when it is not a plain absolute path on a local drive or a
// \\?\ path that names one exactly, when it is a protected folder, holds one
// or lies below one protected with everything below it (by its full path,
// see ProtectedFolders), when any folder on its way, itself included, is a
// link, when any folder on its way, its drive's root included, has the
// identity of a folder protected with everything below it, and when what it
// reaches has the identity of a protected folder or of a folder above one.
//
// A path without the \\?\ prefix is brought into its full form, as the
// system reads it; one with the prefix is taken exactly as written, never
// normalised into another name. Every folder on the way stays open without
// delete sharing until the target goes (see HeldPath), so none of them can
// be renamed or swapped for a junction meanwhile.
class RemovalTarget {
public:
    enum class Verdict {
        Remove,
        Refuse,       // never to be removed
        Absent,       // missing, or no folder: nothing to do
        Unreachable,  // there, but cannot be held or judged
    };

    RemovalTarget() = default;
    RemovalTarget(const RemovalTarget&) = delete;
    RemovalTarget& operator=(const RemovalTarget&) = delete;

    Verdict Judge(const wchar_t* szFolder);

    // The \\?\ form that names the folder exactly. Valid after Judge has
    // said Remove.
    const wchar_t* Path() const { return szPath_; }
    const ProtectedFolders& Protected() const { return protected_; }

    // Lets the folder itself go, so that it can be removed; the folders
    // above it stay held.
    void ReleaseFolder() { way_.ReleaseLast(); }

private:
    bool FormPaths(const wchar_t* szFolder, FolderPathBuffer& szComparable);
    Verdict JudgeWay();

    FolderPathBuffer szPath_ = {};
    ProtectedFolders protected_;
    HeldPath way_;
};
