/*
 * Matches a process file name against a list cut into entries at boundary characters; a match
 * needs an entry of exactly the name's length and characters.
 */
#include "ProcessNameMatch.h"

#include <windows.h>

namespace {

bool IsEntryBoundary(wchar_t c)
{
    // Zero is excluded: it ends the text, and each loop tests for it before asking here.
    if (c >= 1 && c <= 31)
        return true;
    switch (c) {
    case L' ':
    case L',':
    case L';':
    case L'<':
    case L'>':
    case L':':
    case L'"':
    case L'/':
    case L'\\':
    case L'|':
    case L'?':
    case L'*':
        return true;
    default:
        return false;
    }
}

}  // namespace

void LowerCaseAToZ(wchar_t* szText)
{
    for (wchar_t* p = szText; *p != L'\0'; ++p) {
        if (*p >= L'A' && *p <= L'Z')
            *p = static_cast<wchar_t>(*p - L'A' + L'a');
    }
}

bool IsWholeListEntry(const wchar_t* szList, const wchar_t* szName)
{
    const int cchName = lstrlenW(szName);
    // Without this, the empty run left after trailing boundaries would match an empty name.
    if (cchName == 0)
        return false;
    const wchar_t* p = szList;
    while (*p != L'\0') {
        while (*p != L'\0' && IsEntryBoundary(*p))
            ++p;
        const wchar_t* pEntry = p;
        while (*p != L'\0' && !IsEntryBoundary(*p))
            ++p;
        if (p - pEntry == cchName) {
            int i = 0;
            while (i < cchName && pEntry[i] == szName[i])
                ++i;
            if (i == cchName)
                return true;
        }
    }
    return false;
}
