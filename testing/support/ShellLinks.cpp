#include "ShellLinks.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "ComApartment.h"
#include "ComPtr.h"
#include "UniqueResource.h"

namespace shell_links {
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

// A file of its own for one save, made empty in the temp folder; empty when
// none can be made.
std::wstring NewTemporaryFile()
{
    wchar_t folder[MAX_PATH] = {};
    wchar_t file[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"lnk", 0, file))
        return std::wstring();
    return file;
}

bool SaveShellLink(const std::wstring& path, const std::wstring& targetPath)
{
    testing_support::ComApartment apartment(COINIT_APARTMENTTHREADED);
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())) ||
        FAILED(link->SetPath(targetPath.c_str())))
        return false;
    ComPtr<IPersistFile> file;
    return SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void())) &&
           SUCCEEDED(file->Save(path.c_str(), TRUE));
}

}  // namespace

bool MakeShellLink(const std::wstring& lnkPath, const std::wstring& targetPath)
{
    // Saved into a Start-menu folder, a shortcut makes Wine start
    // winemenubuilder, which writes a menu entry into the host's home folder
    // and for a while holds the file open. So each shortcut is saved
    // elsewhere, under a name that no earlier save used, and moved into
    // place.
    const std::wstring saved = NewTemporaryFile();
    if (saved.empty())
        return false;
    if (SaveShellLink(saved, targetPath) &&
        MoveFileExW(saved.c_str(), lnkPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return true;
    DeleteFileW(saved.c_str());
    return false;
}

bool WriteRawShortcut(const std::wstring& lnkPath, const std::string& rawTarget)
{
    const DWORD hasLinkInfo = 0x2;
    std::vector<BYTE> data;
    PutHeader(data, rawTarget.empty() ? 0 : hasLinkInfo);
    if (!rawTarget.empty())
        PutLinkInfo(data, rawTarget);
    Put32(data, 0);  // terminal block
    UniqueHandle file(
        CreateFileW(lnkPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
           written == data.size();
}

}  // namespace shell_links
