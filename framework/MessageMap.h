#pragma once
#include <windows.h>

// A command target's message map: a table of handlers, terminated by an
// entry with a null handler, and the map of the base class it extends.

class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for a command
    UINT nID;       // the command identifier
    AFX_PMSG pfn;   // null in the terminating entry
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root of the chain
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The entry for nMessage and nID in pMap or the maps it extends, or null.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nID);
