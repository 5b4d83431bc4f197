#pragma once
#include <windows.h>

constexpr int kGroupNameLength = 256;

// The local name of the built-in Administrators group (S-1-5-32-544) as the
// account lookup gives it, without its domain, converted from the ANSI code
// page. Empty when the group cannot be found.
void GetAdministratorsGroupName(wchar_t (&groupName)[kGroupNameLength]);
