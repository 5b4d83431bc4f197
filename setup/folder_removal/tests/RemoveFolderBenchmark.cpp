// Times RemoveFolder on a tree of 10,000 files in 1,000 folders against
// "cmd /c rd /s /q" on an identical tree, in the same run. Started by
// scripts/bench-remove-folder.sh in a scratch Wine prefix.
#include "FolderRemoval.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kTopFolders = 100;
constexpr int kSubFolders = 9;       // in each top folder: 100 + 900 folders
constexpr int kFilesPerFolder = 10;  // 10,000 files

bool MakeFiles(const std::wstring& folder, int& files)
{
    if (!CreateDirectoryW(folder.c_str(), nullptr))
        return false;
    for (int i = 0; i < kFilesPerFolder; ++i) {
        HANDLE file = CreateFileW((folder + L"\\file" + std::to_wstring(i) + L".dat").c_str(), GENERIC_WRITE, 0,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        WriteFile(file, "Ventrel Lumora\r\n", 16, &written, nullptr);
        CloseHandle(file);
        ++files;
    }
    return true;
}

// Returns the number of files made, or -1.
int MakeTree(const std::wstring& root, int& folders)
{
    int files = 0;
    folders = 0;
    if (!CreateDirectoryW(root.c_str(), nullptr))
        return -1;
    for (int top = 0; top < kTopFolders; ++top) {
        const std::wstring topFolder = root + L"\\folder" + std::to_wstring(top);
        if (!MakeFiles(topFolder, files))
            return -1;
        ++folders;
        for (int sub = 0; sub < kSubFolders; ++sub) {
            if (!MakeFiles(topFolder + L"\\sub" + std::to_wstring(sub), files))
                return -1;
            ++folders;
        }
    }
    return files;
}

double Seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// Runs a command line and waits for it; returns the seconds it took, or -1.
double TimeCommand(const std::wstring& commandLine)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    QueryPerformanceCounter(&end);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return Seconds(start, end);
}

}  // namespace

int wmain()
{
    const std::wstring byRemoveFolder = L"C:\\bench-RemoveFolder";
    const std::wstring byRd = L"C:\\bench-rd";
    int folders = 0;
    const int filesA = MakeTree(byRemoveFolder, folders);
    const int filesB = MakeTree(byRd, folders);
    if (filesA < 0 || filesB < 0) {
        std::fprintf(stderr, "cannot make the trees\n");
        return 1;
    }
    std::printf("trees: 2 x %d files in %d folders\n", filesA, folders);

    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    RemoveFolder(byRemoveFolder.c_str());
    QueryPerformanceCounter(&end);
    const double removeFolderSeconds = Seconds(start, end);

    const double cmdStartSeconds = TimeCommand(L"cmd.exe /c rem");
    const double rdSeconds = TimeCommand(L"cmd.exe /c rd /s /q " + byRd);

    const bool bothGone = GetFileAttributesW(byRemoveFolder.c_str()) == INVALID_FILE_ATTRIBUTES &&
                          GetFileAttributesW(byRd.c_str()) == INVALID_FILE_ATTRIBUTES;
    std::printf("RemoveFolder:        %8.3f s\n", removeFolderSeconds);
    std::printf("cmd /c rd /s /q:     %8.3f s  (of which about %.3f s to start cmd)\n", rdSeconds, cmdStartSeconds);
    std::printf("ratio RemoveFolder / rd: %.2f\n", rdSeconds > 0 ? removeFolderSeconds / rdSeconds : 0.0);
    if (!bothGone) {
        std::fprintf(stderr, "a tree was not removed completely\n");
        return 1;
    }
    return 0;
}
