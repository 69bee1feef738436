#pragma once

// The program's own resource and command ids; the standard ones are in
// framework/commandids.h.

enum SkyloomResourceId : int {
    // Main frame: menu, accelerators, toolbar, application icon, title.
    IDR_MAINFRAME = 128,
    // Document type: the template string and the document icon.
    IDR_SKYLOOMTYPE = 129,
};

enum SkyloomCommandId : int {
    ID_VIEW_MODIFY = 32771,
    ID_VIEW_ADVANCE_MODE = 32772,
    ID_FILE_COMPARE_WITH = 32780,
    ID_FILE_STOP_COMPARING = 32781,
    ID_VIEW_NEXT_DIFFERENCE = 32782,
    ID_VIEW_PREV_DIFFERENCE = 32783,
    ID_VIEW_TAKE_OTHER_VALUE = 32784,
    ID_VIEW_TAKE_OTHER_SECTION = 32785,
    ID_FILE_EXPORT_PDF = 32786,
};
