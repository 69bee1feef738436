#pragma once

// Templates and controls of the value and table dialogs.
enum EditResourceId : int {
    IDD_VALUE_EDIT = 130,
    IDD_TABLE_EDIT = 132,

    IDC_VALUE_NAME = 1002,
    IDC_VALUE_FLOAT = 1003,
    IDC_STATIC_NAME = 1004,
    IDC_STATIC_DATA = 1005,
    IDC_VALUE_CHOICE = 1007,
    IDC_TABLE_GRID = 1018,
    IDC_VALUE_INT = 1019,
    IDC_TABLE_EXPLANATION = 1020,
    IDC_TABLE_PLOT = 1021,
    IDC_TABLE_PLOT_BY_COLUMNS = 1022,
};
