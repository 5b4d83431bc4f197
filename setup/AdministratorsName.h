#pragma once
#include <windows.h>

constexpr DWORD kAccountNameLength = 256;  // characters, the terminator included

// Fills szName with the local name of the Administrators group
// (S-1-5-32-544), for instance "Administrators"; leaves it empty when the
// group cannot be looked up.
void LookUpAdministratorsName(wchar_t (&szName)[kAccountNameLength]);
