// The local name of the built-in Administrators group, looked up from its SID.
#pragma once
#include <windows.h>

constexpr DWORD kAccountNameLength = 256;  // characters, the terminator included

// The calls that a lookup makes; a caller whose tests must be able to fail
// them passes its own. The lookup through UTF-16 and the one through the
// ANSI code page are separate functions, so that a program links only the
// one it uses.
struct AdministratorsLookup {
    decltype(&::AllocateAndInitializeSid) AllocateAndInitializeSid;
    decltype(&::LookupAccountSidW) LookupAccountSidW;
};
struct AdministratorsLookupAnsi {
    decltype(&::AllocateAndInitializeSid) AllocateAndInitializeSid;
    decltype(&::LookupAccountSidA) LookupAccountSidA;
};

// Fills szName with the local name of the Administrators group
// (S-1-5-32-544) as the lookup gives it, without its domain, for instance
// "Administrators"; leaves it empty when the SID cannot be built or the
// lookup finds nothing.
void LookUpAdministratorsName(wchar_t (&szName)[kAccountNameLength],
                              const AdministratorsLookup& lookup = {::AllocateAndInitializeSid, ::LookupAccountSidW});

// The same, with the name looked up in the ANSI code page and then
// converted to UTF-16.
void LookUpAdministratorsNameAnsi(wchar_t (&szName)[kAccountNameLength], const AdministratorsLookupAnsi& lookup);
