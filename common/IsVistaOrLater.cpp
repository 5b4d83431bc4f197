/*
 * Asks the system for its version and checks both platform and major version.
 */
#include "IsVistaOrLater.h"

BOOL IsVistaOrLater()
{
    OSVERSIONINFOW info;
    ZeroMemory(&info, sizeof(info));
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // On failure the structure is never read, whatever the call left in it.
    if (!GetVersionExW(&info))
        return FALSE;
#pragma GCC diagnostic pop
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 6 ? TRUE : FALSE;
}
