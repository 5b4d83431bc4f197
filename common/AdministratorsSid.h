// The SID of the built-in Administrators group, S-1-5-32-544, which both
// lookups of the group's name start from.
#pragma once
#include <windows.h>

#include "UniqueResource.h"

// Builds the SID through allocate into administrators; false when it cannot.
bool AllocateAdministratorsSid(decltype(&::AllocateAndInitializeSid) allocate, UniqueSid& administrators);
