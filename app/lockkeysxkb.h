#pragma once

#include <array>
#include <optional>

// Reading the lock keys from the X keyboard extension, kept apart because
// the X headers define names (None, KeyPress, Bool) that Qt uses too.
// pDisplay is an Xlib Display.
namespace xkb {

// Caps, Num and Scroll Lock as the server's named indicators show them;
// nothing when the display cannot tell.
std::optional<std::array<bool, 3>> ReadLockKeys(void* pDisplay);
void* OpenDisplay();
void CloseDisplay(void* pDisplay);

} // namespace xkb
