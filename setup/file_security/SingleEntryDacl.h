#pragma once
#include <windows.h>

#include "UniqueResource.h"

// Builds, on the process heap, an access-control list that holds exactly
// one access-allowed entry: szAccountName (resolved on the local system)
// with dwAccessMask, without inheritance flags, so that it applies to the
// object itself and is not passed on to what is later created inside a
// folder. Empty when the name does not resolve or no memory can be had.
UniqueHeapMemory BuildSingleEntryDacl(const wchar_t* szAccountName, DWORD dwAccessMask);
