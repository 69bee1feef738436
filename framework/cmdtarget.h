#pragma once

#include "cmdui.h"
#include "cobject.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <vector>

class CCmdTarget;

// One row of a command table: the ids it covers, what carries them out and
// what keeps their state. Written with OnCommand or OnCommandRange.
struct CCommandEntry
{
    int nFirstID;
    int nLastID;
    std::function<void(CCmdTarget&, int nID)> pfnCommand;
    // Empty: the command is enabled whenever this target is asked.
    std::function<void(CCmdTarget&, CCmdUI&)> pfnUpdate;
};

// The commands one class handles, chained to the table of its base class,
// so a class lists only what it adds or overrides.
class CCommandMap
{
public:
    CCommandMap(const CCommandMap* pBaseMap, std::initializer_list<CCommandEntry> entries)
        : m_pBaseMap(pBaseMap)
        , m_entries(entries)
    {
    }

    // The class's own entry first, then its bases'; nullptr when none.
    const CCommandEntry* Find(int nID) const;

private:
    const CCommandMap* m_pBaseMap;
    std::vector<CCommandEntry> m_entries;
};

// Tells the main frame that the state of a target's commands may have
// changed. The frame listens to the targets on its route and recomputes the
// states once the burst of changes is over; the targets are no QObjects of
// their own, so each carries one of these.
class CCmdUINotifier : public QObject
{
    Q_OBJECT

signals:
    void changed();
};

// Anything on the command route: views, documents, frames, the application.
// A class declares its table by overriding GetCommandMap:
//
//     const CCommandMap* CSkyloomDoc::GetCommandMap() const
//     {
//         static const CCommandMap map(CDocument::GetCommandMap(), {
//             OnCommand(ID_VIEW_ADVANCE_MODE, &CSkyloomDoc::OnAdvanceMode,
//             &CSkyloomDoc::OnUpdateAdvanceMode),
//         });
//         return &map;
//     }
class CCmdTarget : public CObject
{
public:
    // With pCmdUI null, carries out the command; otherwise fills in its state.
    // False when this target has no entry for the id, so the route goes on.
    virtual bool OnCmdMsg(int nID, CCmdUI* pCmdUI);

    CCmdUINotifier* GetCmdUINotifier() { return &m_cmdUINotifier; }
    // What an update handler reads has changed: the items and buttons of
    // the commands follow while this target is on the route.
    void CmdUIChanged() { emit m_cmdUINotifier.changed(); }

protected:
    virtual const CCommandMap* GetCommandMap() const { return nullptr; }

private:
    CCmdUINotifier m_cmdUINotifier;
};

// The handlers are called on the target that owns the table, so T and U are
// that class or one of its bases.
template <class T, class U = T>
CCommandEntry OnCommand(int nID, void (T::*pfnCommand)(), void (U::*pfnUpdate)(CCmdUI*) = nullptr)
{
    CCommandEntry entry { nID, nID,
        [pfnCommand](CCmdTarget& target, int) { (static_cast<T&>(target).*pfnCommand)(); }, {} };
    if (pfnUpdate)
        entry.pfnUpdate = [pfnUpdate](CCmdTarget& target, CCmdUI& cmdUI) {
            (static_cast<U&>(target).*pfnUpdate)(&cmdUI);
        };
    return entry;
}

// A run of ids served by one handler that is told which id it got.
template <class T, class U = T>
CCommandEntry OnCommandRange(
    int nFirstID, int nLastID, void (T::*pfnCommand)(int nID), void (U::*pfnUpdate)(CCmdUI*) = nullptr)
{
    CCommandEntry entry { nFirstID, nLastID,
        [pfnCommand](CCmdTarget& target, int nID) { (static_cast<T&>(target).*pfnCommand)(nID); }, {} };
    if (pfnUpdate)
        entry.pfnUpdate = [pfnUpdate](CCmdTarget& target, CCmdUI& cmdUI) {
            (static_cast<U&>(target).*pfnUpdate)(&cmdUI);
        };
    return entry;
}
