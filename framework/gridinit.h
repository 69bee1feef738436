#pragma once

// The grid kit's one-time start-up: registers the "GXWND" window class that
// dialog templates name for a grid. Call it once before any grid is made;
// calling it again does nothing more. A grid initialised without it throws.
void GXInit();
bool GXIsInitialized();
