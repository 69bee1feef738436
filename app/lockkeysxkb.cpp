/*
 * Asks the X server for three named lamps over whatever connection the caller hands in, and opens
 * and closes a connection for a caller that has none.
 */
#include "lockkeysxkb.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace xkb {

std::optional<std::array<bool, 3>> ReadLockKeys(void* pDisplay)
{
    auto* pDpy = static_cast<Display*>(pDisplay);
    if (!pDpy)
        return std::nullopt;
    // By name, since which bit holds which lamp depends on the keymap.
    static const char* const kNames[3] = { "Caps Lock", "Num Lock", "Scroll Lock" };
    std::array<bool, 3> state {};
    bool bAny = false;
    for (int i = 0; i < 3; ++i) {
        // True looks the name up without making it: an unknown name gives 0 and its lamp is
        // skipped, left as off.
        const Atom atom = XInternAtom(pDpy, kNames[i], True);
        Bool bOn = False;
        if (atom != 0 && XkbGetNamedIndicator(pDpy, atom, nullptr, &bOn, nullptr, nullptr)) {
            state[static_cast<std::size_t>(i)] = bOn != False;
            bAny = true;
        }
    }
    if (!bAny)
        return std::nullopt;
    return state;
}

void* OpenDisplay()
{
    int nMajor = XkbMajorVersion;
    int nMinor = XkbMinorVersion;
    int nReason = 0;
    // A null name means the display that DISPLAY names.
    return XkbOpenDisplay(nullptr, nullptr, nullptr, &nMajor, &nMinor, &nReason);
}

void CloseDisplay(void* pDisplay)
{
    if (pDisplay)
        XCloseDisplay(static_cast<Display*>(pDisplay));
}

} // namespace xkb
