#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ImportPatch.h"
#include "RegistryValue.h"
#include "ScratchFiles.h"
#include "UniqueResource.h"

// What the removal tests share: the trace line of a folder left, canaries
// that show where a removal did not reach, other users' profiles, a tree on
// a way, and the import patches through which a test makes the platform
// report what Wine never does (testing/README.md, "Seams"). Each patch
// class: one object at a time.
namespace removal_fixtures {

// The trace line of a folder that RemoveFolder leaves for a reason of its
// own.
std::string IgnoreLine(const std::wstring& folder);

// The guard of the tables of folders that must be refused: IsProtectedFolder
// first, so that a row that is not refused fails without a call of
// RemoveFolder, which could remove what it names; then RemoveFolder, which
// must leave the folder with exactly its trace line.
void ExpectRefusedWithTraceLine(const std::wstring& folder);

// Files whose survival shows that no removal reached the folders they stand
// in; deleted again when the object goes.
class Canaries {
public:
    Canaries() = default;
    ~Canaries();
    Canaries(const Canaries&) = delete;
    Canaries& operator=(const Canaries&) = delete;

    // Puts a canary into folder (again, where it is gone) and returns its
    // path.
    std::wstring PutIn(const std::wstring& folder);

    // The canaries that are gone, as text: none while no removal reached
    // their folders.
    std::vector<std::string> Gone() const;

private:
    std::vector<std::wstring> files_;
};

// A folder in the folder that holds the profiles, as another user's profile
// is: "alice".
std::wstring AnotherUsersProfile();

// A profile that only the registry's list of profiles tells of:
// C:\Elsewhere\bob.
std::wstring ListedProfileElsewhere();

// The current user's Downloads where the registry puts it, away from the
// profile (C:\Elsewhere\Downloads), while value lives.
std::wstring RelocatedDownloads(std::unique_ptr<RegistryValue>& value);

// Way\Lumora in a scratch folder, with Quillon.exe and inner\data.txt in it:
// the folder given to RemoveFolder, a folder on its way, and a folder in its
// tree.
struct TreeOnAWay {
    explicit TreeOnAWay(const scratch::Folder& scratchFolder);
    void Make() const;
    void Erase() const;

    std::wstring way;    // ...\Way
    std::wstring given;  // ...\Way\Lumora
    std::wstring inner;  // ...\Way\Lumora\inner
};

// A folder opened with delete access, as another program may hold it: then
// nobody else can hold it without delete sharing.
UniqueHandle OpenForDeletion(const std::wstring& folder);

// While it lives, FindFirstFileW refuses the listing pattern given (access
// denied), as a folder's access list may; every other pattern is listed.
class RefusedListing {
public:
    explicit RefusedListing(const std::wstring& pattern);
    bool Applied() const { return patch_.Applied(); }

private:
    ImportPatch patch_;
};

// While it lives, every listing (FindFirstFileW, FindNextFileW) hides that
// an entry is a link, as one made before the entry was swapped for a link
// would; where nameHidesLinks, the name's report (GetFileAttributesW) hides
// it too, as Wine's report of every handle does.
class ListingHidingLinks {
public:
    explicit ListingHidingLinks(bool nameHidesLinks);
    bool Applied() const { return first_.Applied() && next_.Applied() && (!attributes_ || attributes_->Applied()); }

private:
    ImportPatch first_;
    ImportPatch next_;
    std::unique_ptr<ImportPatch> attributes_;
};

// While it lives, CreateFileW refuses the entry at path (named as the walk
// names it, in \\?\ form) as an access list that shuts the removal out
// would: the rights to repair it (WRITE_DAC); or, with
// refuseAllUntilTakenOver, any reading until it has been opened to set its
// owner. Wine lets the test's process open everything.
class LockedEntry {
public:
    LockedEntry(const std::wstring& path, bool refuseAllUntilTakenOver);
    bool Applied() const { return patch_.Applied(); }

private:
    ImportPatch patch_;
};

// While it lives, the system reports substDrive ("S:") as a drive made with
// subst that stands for substTarget ("\??\C:\..."), and the drive of
// networkRoot ("N:\") as one on the network. Wine shows every drive of a
// prefix as a local disk.
class DriveReports {
public:
    DriveReports(const std::wstring& substDrive, const std::wstring& substTarget, const std::wstring& networkRoot);
    bool Applied() const { return dosDevice_.Applied() && driveType_.Applied(); }

private:
    ImportPatch dosDevice_;
    ImportPatch driveType_;
};

}  // namespace removal_fixtures
