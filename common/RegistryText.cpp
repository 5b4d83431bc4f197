/*
 * Reads a registry string into a zeroed buffer and accepts it only when its type fits and a null
 * ends it within the buffer.
 */
#include "RegistryText.h"

bool ReadRegistryText(HKEY hKey, const wchar_t* szName, wchar_t* szBuffer, DWORD cchBuffer, bool bExpandableToo)
{
    ZeroMemory(szBuffer, cchBuffer * sizeof(wchar_t));
    DWORD dwType = 0;
    // The size is in bytes and covers the whole buffer, so the registry may fill it with no room
    // left for a terminator.
    DWORD cbData = cchBuffer * sizeof(wchar_t);
    if (RegQueryValueExW(hKey, szName, nullptr, &dwType, reinterpret_cast<BYTE*>(szBuffer), &cbData) != ERROR_SUCCESS)
        return false;
    if (dwType != REG_SZ && !(bExpandableToo && dwType == REG_EXPAND_SZ))
        return false;
    // A text that filled all cchBuffer characters without a null fails here.
    for (DWORD i = 0; i < cchBuffer; ++i)
        if (szBuffer[i] == L'\0')
            return true;
    return false;
}
