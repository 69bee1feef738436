#pragma once

// Ids of the application shell's own resources and strings. The menu,
// toolbar and document ids are shared with the views (document/resource.h).

enum AppResourceId : int {
    IDD_ABOUTBOX = 100,
};

// The shell's own commands; the views' are in document/resource.h.
enum AppCommandId : int {
    // Shows or hides the pane of the model check's findings.
    ID_VIEW_CHECK_MODEL = 32790,
    // View > Units: the submenu, the three unit systems in a run, and angles
    // in degrees.
    ID_VIEW_UNITS = 32791,
    ID_VIEW_UNITS_STORED = 32792,
    ID_VIEW_UNITS_SI = 32793,
    ID_VIEW_UNITS_IMPERIAL = 32794,
    ID_VIEW_UNITS_DEGREES = 32795,
    // Shows the documents as tabs instead of windows, and back.
    ID_WINDOW_TABBED = 32800,
    // Opens the user guide.
    ID_HELP_FINDER = 57667,
    // Shows or hides the pane of the figures the model implies.
    ID_VIEW_DERIVED_FIGURES = 32796,
    // Shows or hides the pane of the aircraft from the top, the side and the front.
    ID_VIEW_AIRCRAFT_VIEW = 32801,
};

enum AppStringId : int {
    // Application name: message box captions and the profile.
    AFX_IDS_APP_TITLE = 57344,
    // The status bar's message pane when nothing is being pointed at.
    AFX_IDS_IDLEMESSAGE = 57345,
    // Prompts of a document window's system menu.
    AFX_IDS_SCSIZE = 61184,
    AFX_IDS_SCMOVE = 61185,
    AFX_IDS_SCMINIMIZE = 61186,
    AFX_IDS_SCMAXIMIZE = 61187,
    AFX_IDS_SCCLOSE = 61190,
    AFX_IDS_SCRESTORE = 61202,
    // The status-bar prompt of an entry of the Window menu's list of windows.
    AFX_IDS_MDICHILD = 61215,
};

// The panes of the status bar: the message pane, then the lock keys.
enum StatusPaneId : int {
    ID_SEPARATOR = 0,
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
};
