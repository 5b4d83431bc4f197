/*
 * Holds the root of every message-map chain, a map with no base and only the terminator, and the
 * lookup that searches a chain from the most derived map toward that root.
 */
#include "AfxWin.h"

namespace {
const AFX_MSGMAP_ENTRY kCmdTargetEntries[] = {
    {0, 0, nullptr},
};
const AFX_MSGMAP kCmdTargetMap = {nullptr, kCmdTargetEntries};
}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &kCmdTargetMap; }
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nID)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = pMap->lpEntries; entry->pfn != nullptr; ++entry) {
            // The first match wins, so a derived map's entry hides a base entry with the same
            // message and identifier.
            if (entry->nMessage == nMessage && entry->nID == nID)
                return entry;
        }
    }
    return nullptr;
}
