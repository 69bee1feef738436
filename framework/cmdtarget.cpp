/*
 * Finds the entry for a command id in a class's table or its bases', then runs its handler or lets
 * it fill in the command's state.
 */
#include "cmdtarget.h"

const CCommandEntry* CCommandMap::Find(int nID) const
{
    for (const CCommandMap* pMap = this; pMap; pMap = pMap->m_pBaseMap) {
        for (const CCommandEntry& entry : pMap->m_entries) {
            // Both ends count, so a single id is a range with equal ends; the first entry that
            // fits wins.
            if (nID >= entry.nFirstID && nID <= entry.nLastID)
                return &entry;
        }
    }
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(int nID, CCmdUI* pCmdUI)
{
    const CCommandMap* pMap = GetCommandMap();
    const CCommandEntry* pEntry = pMap ? pMap->Find(nID) : nullptr;
    if (!pEntry)
        return false;

    if (pCmdUI) {
        // A handler that says nothing about enabling leaves the command enabled.
        pCmdUI->Enable(true);
        if (pEntry->pfnUpdate)
            pEntry->pfnUpdate(*this, *pCmdUI);
    } else {
        pEntry->pfnCommand(*this, nID);
    }
    return true;
}
