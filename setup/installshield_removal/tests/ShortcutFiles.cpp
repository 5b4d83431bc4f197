#include "ShortcutFiles.h"

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace shortcut {
namespace {

void Put32(std::vector<BYTE>& out, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void Put16(std::vector<BYTE>& out, WORD value)
{
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

// ShellLinkHeader of the shell link binary format.
void PutHeader(std::vector<BYTE>& out, DWORD linkFlags)
{
    Put32(out, 0x4C);
    const BYTE* clsid = reinterpret_cast<const BYTE*>(&CLSID_ShellLink);
    out.insert(out.end(), clsid, clsid + sizeof(CLSID));
    Put32(out, linkFlags);
    Put32(out, 0);  // file attributes
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);  // creation, access and write times
    Put32(out, 0);      // file size
    Put32(out, 0);      // icon index
    Put32(out, SW_SHOWNORMAL);
    Put16(out, 0);  // hot key
    Put16(out, 0);
    Put32(out, 0);
    Put32(out, 0);
}

// LinkInfo with a VolumeID and the local base path.
void PutLinkInfo(std::vector<BYTE>& out, const std::string& localBasePath)
{
    const DWORD headerSize = 0x1C;
    const DWORD volumeIdSize = 0x11;  // fixed part and an empty label
    const DWORD basePathOffset = headerSize + volumeIdSize;
    const DWORD suffixOffset = basePathOffset + static_cast<DWORD>(localBasePath.size()) + 1;
    Put32(out, suffixOffset + 1);
    Put32(out, headerSize);
    Put32(out, 1);  // VolumeIDAndLocalBasePath
    Put32(out, headerSize);
    Put32(out, basePathOffset);
    Put32(out, 0);  // no network location
    Put32(out, suffixOffset);
    Put32(out, volumeIdSize);
    Put32(out, DRIVE_FIXED);
    Put32(out, 0);     // serial number
    Put32(out, 0x10);  // label offset
    out.push_back(0);  // empty label
    out.insert(out.end(), localBasePath.begin(), localBasePath.end());
    out.push_back(0);
    out.push_back(0);  // empty common path suffix
}

}  // namespace

bool CreateShellLink(const std::wstring& lnkPath, const std::wstring& targetPath)
{
    // Saved into a Start-menu folder, a shortcut makes Wine start
    // winemenubuilder, which writes a menu entry into the host's home
    // folder and for a while holds the target open. So the shortcut is
    // saved elsewhere and moved into place.
    wchar_t temporaryFolder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporaryFolder);
    const std::wstring savedPath =
        std::wstring(temporaryFolder) + L"shortcut-" + std::to_wstring(GetCurrentProcessId()) + L".lnk";
    HRESULT initialized = CoInitialize(nullptr);
    bool saved = false;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->SetPath(targetPath.c_str())) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            saved = SUCCEEDED(file->Save(savedPath.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(initialized))
        CoUninitialize();
    return saved && MoveFileExW(savedPath.c_str(), lnkPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}

bool WriteRawShortcut(const std::wstring& lnkPath, const std::string& rawTarget)
{
    const DWORD hasLinkInfo = 0x2;
    std::vector<BYTE> data;
    PutHeader(data, rawTarget.empty() ? 0 : hasLinkInfo);
    if (!rawTarget.empty())
        PutLinkInfo(data, rawTarget);
    Put32(data, 0);  // terminal block
    HANDLE file =
        CreateFileW(lnkPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok =
        WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size();
    CloseHandle(file);
    return ok;
}

}  // namespace shortcut
