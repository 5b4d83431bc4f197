#pragma once
#include <string>

// Clean-up of the files and folders that tests make.
namespace testing_files {

// The \\?\ form of a long absolute drive path; a short path is unchanged.
std::wstring LongPath(const std::wstring& path);

// Deletes path, a file or a folder, with everything below it, read-only
// entries included; a missing path is no failure. A link is removed, never
// followed, so nothing outside the tree goes. Long paths are reached through
// the \\?\ form. For cleaning up after a test: never used on what a test
// examines.
void DeleteTree(const std::wstring& path);

}  // namespace testing_files
