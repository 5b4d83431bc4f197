/*
 * Scans to the end, keeping the index of the last backslash: C:\a\b.exe gives 4, the length of
 * C:\a.
 */
#include "PathParts.h"

int FolderPartLength(const wchar_t* szPath)
{
    int length = 0;
    for (int i = 0; szPath[i]; ++i)
        if (szPath[i] == L'\\')
            length = i;
    return length;
}
