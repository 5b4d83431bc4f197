#pragma once
#include <string>

namespace testing_files {

// The folder of the running program, without a trailing backslash. The build
// puts every test program and helper program in one folder, so this is also
// where the others are found.
std::wstring ProgramFolder();

}  // namespace testing_files
