/*
 * Asks the running system for the names that tests compare against; each function returns an empty
 * string on any failure.
 */
#include "SystemNames.h"

#include <windows.h>
#include <shlobj.h>

namespace testing_support {

std::wstring ShellFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::wstring();
    return path;
}

std::wstring AdministratorsGroupName()
{
    // SECURITY_MAX_SID_SIZE holds any SID, so sidSize is large enough.
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(sid);
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize))
        return std::wstring();
    // A name or domain longer than 255 characters makes the lookup fail, giving empty.
    wchar_t name[256] = {};
    wchar_t domain[256] = {};
    DWORD nameSize = 256;
    DWORD domainSize = 256;
    SID_NAME_USE use;
    if (!LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return std::wstring();
    return name;
}

}  // namespace testing_support
