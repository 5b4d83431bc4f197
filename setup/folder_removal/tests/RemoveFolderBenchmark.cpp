// Times RemoveFolder on a tree of 10,000 files in 1,000 folders against
// "cmd /c rd /s /q" on an identical tree, in pairs whose order alternates, so
// that a change in the machine's load falls on both sides alike. Started by
// scripts/bench-remove-folder.sh in a scratch Wine prefix.
#include "FolderRemoval.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "UniqueResource.h"

namespace {

constexpr int kTopFolders = 100;
constexpr int kSubFolders = 9;       // in each top folder: 100 + 900 folders
constexpr int kFilesPerFolder = 10;  // 10,000 files

bool MakeFiles(const std::wstring& folder, int& files)
{
    if (!CreateDirectoryW(folder.c_str(), nullptr))
        return false;
    for (int i = 0; i < kFilesPerFolder; ++i) {
        UniqueHandle file(CreateFileW((folder + L"\\file" + std::to_wstring(i) + L".dat").c_str(), GENERIC_WRITE, 0,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return false;
        DWORD written = 0;
        WriteFile(file.get(), "Ventrel Lumora\r\n", 16, &written, nullptr);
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
    const UniqueHandle thread(process.hThread);
    const UniqueHandle child(process.hProcess);
    WaitForSingleObject(child.get(), INFINITE);
    QueryPerformanceCounter(&end);
    return Seconds(start, end);
}

// One pair: a tree removed by RemoveFolder and an identical one by rd, in
// the order given, so that a run can alternate which goes first.
struct Pair {
    double removeFolderSeconds;
    double rdSeconds;
};

bool TimePair(bool removeFolderFirst, Pair& pair)
{
    const std::wstring byRemoveFolder = L"C:\\bench-RemoveFolder";
    const std::wstring byRd = L"C:\\bench-rd";
    int folders = 0;
    if (MakeTree(byRemoveFolder, folders) < 0 || MakeTree(byRd, folders) < 0) {
        std::fprintf(stderr, "cannot make the trees\n");
        return false;
    }
    auto timeRemoveFolder = [&] {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        RemoveFolder(byRemoveFolder.c_str());
        QueryPerformanceCounter(&end);
        pair.removeFolderSeconds = Seconds(start, end);
    };
    auto timeRd = [&] { pair.rdSeconds = TimeCommand(L"cmd.exe /c rd /s /q " + byRd); };
    if (removeFolderFirst) {
        timeRemoveFolder();
        timeRd();
    } else {
        timeRd();
        timeRemoveFolder();
    }
    if (GetFileAttributesW(byRemoveFolder.c_str()) != INVALID_FILE_ATTRIBUTES ||
        GetFileAttributesW(byRd.c_str()) != INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "a tree was not removed completely\n");
        return false;
    }
    return pair.rdSeconds > 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int pairs = argc > 1 ? _wtoi(argv[1]) : 5;
    if (pairs < 1) {
        std::fprintf(stderr, "usage: remove_folder_benchmark [pairs]\n");
        return 2;
    }
    std::printf("each pair: 2 x %d files in %d folders; cmd takes about %.3f s to start\n",
                kTopFolders * (1 + kSubFolders) * kFilesPerFolder, kTopFolders * (1 + kSubFolders),
                TimeCommand(L"cmd.exe /c rem"));
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const bool removeFolderFirst = i % 2 == 0;
        Pair pair;
        if (!TimePair(removeFolderFirst, pair))
            return 1;
        ratios.push_back(pair.removeFolderSeconds / pair.rdSeconds);
        std::printf("pair %d (%s first): RemoveFolder %7.3f s, rd /s /q %7.3f s, ratio %.2f\n", i + 1,
                    removeFolderFirst ? "RemoveFolder" : "rd", pair.removeFolderSeconds, pair.rdSeconds,
                    ratios.back());
        std::fflush(stdout);
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    const double median = ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    std::printf("median ratio RemoveFolder / rd over %d pairs: %.2f\n", pairs, median);
    return 0;
}
