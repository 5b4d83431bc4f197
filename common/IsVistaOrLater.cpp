#include "IsVistaOrLater.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
BOOL(WINAPI* g_pfnGetVersionExW)(LPOSVERSIONINFOW) = ::GetVersionExW;
#pragma GCC diagnostic pop

BOOL IsVistaOrLater()
{
    OSVERSIONINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    if (!g_pfnGetVersionExW(&info))
        return FALSE;
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 6 ? TRUE : FALSE;
}
