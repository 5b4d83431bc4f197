#pragma once
#include <string>

// UTF-8 text and whole files, for the tests and for the helper programs they
// start (the stand-in, the package probe, the fake Task Scheduler's DLL), so
// it needs nothing but Windows itself.
//
// A file's content is a std::string of its bytes, as written: the helpers
// neither add nor take away a byte-order mark or line ends. Paths are used as
// given; pass the \\?\ form (see FileTree.h) for a long one.
namespace testing_files {

std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

// The whole content of a file, or an empty string when it cannot be opened.
// Other processes may go on writing to, or delete, the file while it is
// read: a test reads records and logs that a running program writes.
std::string ReadTextFile(const std::wstring& path);

// Replaces the file with text; true when all of it was written. Others may
// read the file meanwhile, but not write it.
bool WriteTextFile(const std::wstring& path, const std::string& text);

// Adds text at the end of the file, which is made if missing; true when all
// of it was written. Several processes may append to the same file at once.
bool AppendTextFile(const std::wstring& path, const std::string& text);

}  // namespace testing_files
