#pragma once
#include <windows.h>

// TRUE on an NT system of major version 6 or later; FALSE before, and when
// the system will not report its version.
BOOL IsVistaOrLater();
