#include "VersionComparison.h"

#include <wctype.h>

namespace {

constexpr int kPartCount = 9;

int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Reads the piece [p, pEnd) the way wcstol reads base 16: white space, a
// sign, an optional 0x, then hex digits up to the first other character.
// A value outside the signed 32-bit range is clamped to its bound.
LONG ReadHexPart(const wchar_t* p, const wchar_t* pEnd)
{
    while (p < pEnd && iswspace(*p))
        ++p;
    bool bNegative = false;
    if (p < pEnd && (*p == L'+' || *p == L'-')) {
        bNegative = *p == L'-';
        ++p;
    }
    if (pEnd - p >= 3 && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && HexDigitValue(p[2]) >= 0)
        p += 2;

    // Past 2^31 the magnitude is held just above both bounds, so it can
    // neither overflow nor come back into range.
    constexpr unsigned long long kAboveBothBounds = 0x80000001ull;
    unsigned long long magnitude = 0;
    for (int digit; p < pEnd && (digit = HexDigitValue(*p)) >= 0; ++p) {
        magnitude = magnitude * 16 + static_cast<unsigned>(digit);
        if (magnitude > kAboveBothBounds)
            magnitude = kAboveBothBounds;
    }
    if (bNegative)
        return magnitude >= 0x80000000ull ? static_cast<LONG>(-2147483647 - 1) : -static_cast<LONG>(magnitude);
    return magnitude > 0x7FFFFFFFull ? static_cast<LONG>(2147483647) : static_cast<LONG>(magnitude);
}

// Fills parts with the first nine parts of szVersion; missing parts stay 0.
void ReadVersionParts(const wchar_t* szVersion, LONG (&parts)[kPartCount])
{
    for (LONG& part : parts)
        part = 0;
    const wchar_t* p = szVersion;
    if (*p == L'V' || *p == L'v')
        ++p;
    int nParts = 0;
    while (*p != L'\0' && nParts < kPartCount) {
        const wchar_t* pEnd = p;
        while (*pEnd != L'\0' && *pEnd != L'.')
            ++pEnd;
        // Two dots in a row, or a dot at either end, yield no part.
        if (pEnd != p)
            parts[nParts++] = ReadHexPart(p, pEnd);
        p = *pEnd == L'.' ? pEnd + 1 : pEnd;
    }
}

}  // namespace

BOOL IsOlderVersion(const wchar_t* szVersion, const wchar_t* szBaseVersion)
{
    if (szVersion == nullptr || szBaseVersion == nullptr)
        return FALSE;
    LONG version[kPartCount];
    LONG base[kPartCount];
    ReadVersionParts(szVersion, version);
    ReadVersionParts(szBaseVersion, base);
    for (int i = 0; i < kPartCount; ++i) {
        if (version[i] != base[i])
            return version[i] < base[i] ? TRUE : FALSE;
    }
    return FALSE;
}
