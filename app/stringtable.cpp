#include "stringtable.h"

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry
{
    int id;
    const char* text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    { 128, "Skyloom" },
    { 129, "\nSkyloo\nSkyloo\nSkyloom Files (*.slm)\n.slm\n\nSkyloom.Document\nSkyloo Document" },
    { 32780, "Compare this model with another model file, which is only read\nCompare With" },
    { 32781, "Stop comparing this model with the other file\nStop Comparing" },
    { 32782, "Select the next row that differs from the compared model\nNext Difference" },
    { 32783, "Select the previous row that differs from the compared model\nPrevious Difference" },
    { 32784, "Give the selected rows the compared model's values\nTake Other Value" },
    { 32785, "Give every differing row of this section the compared model's value\nTake Other Section" },
    { 32786, "Write the report of the active document to a PDF file\nExport as PDF" },
    { 32790, "Show or hide the findings of the model check\nCheck Model" },
    { 57344, "Skyloom" },
    { 57345, "Ready" },
    { 57600, "Create a new document\nNew" },
    { 57601, "Open an existing document\nOpen" },
    { 57602, "Close the active document\nClose" },
    { 57603, "Save the active document\nSave" },
    { 57604, "Save the active document with a new name\nSave As" },
    { 57606, "Change the printer and printing options\nPrint Setup" },
    { 57607, "Print the active document\nPrint" },
    { 57609, "Show the pages of the active document's report as they will print\nPrint Preview" },
    { 57616, "Open this document" },
    { 57617, "Open this document" },
    { 57618, "Open this document" },
    { 57619, "Open this document" },
    { 57620, "Open this document" },
    { 57621, "Open this document" },
    { 57622, "Open this document" },
    { 57623, "Open this document" },
    { 57624, "Open this document" },
    { 57625, "Open this document" },
    { 57626, "Open this document" },
    { 57627, "Open this document" },
    { 57628, "Open this document" },
    { 57629, "Open this document" },
    { 57630, "Open this document" },
    { 57631, "Open this document" },
    { 57634, "Copy the selection and put it on the Clipboard\nCopy" },
    { 57635, "Cut the selection and put it on the Clipboard\nCut" },
    { 57637, "Insert Clipboard contents\nPaste" },
    { 57643, "Undo the last action\nUndo" },
    { 57644, "Redo the previously undone action\nRedo" },
    { 57649, "Arrange icons at the bottom of the window\nArrange Icons" },
    { 57650, "Arrange windows so they overlap\nCascade Windows" },
    { 57651, "Arrange windows as non-overlapping tiles\nTile Windows" },
    { 57664, "Display program information, version number and copyright\nAbout" },
    { 57665, "Quit the application; prompts to save documents\nExit" },
    { 57680, "Switch to the next window pane\nNext Pane" },
    { 57681, "Switch back to the previous window pane\nPrevious Pane" },
    { 59137, "CAP" },
    { 59138, "NUM" },
    { 59139, "SCRL" },
    { 59392, "Show or hide the toolbar\nToggle ToolBar" },
    { 59393, "Show or hide the status bar\nToggle StatusBar" },
    { 61184, "Change the window size" },
    { 61185, "Change the window position" },
    { 61186, "Reduce the window to an icon" },
    { 61187, "Enlarge the window to full size" },
    { 61188, "Switch to the next document window" },
    { 61189, "Switch to the previous document window" },
    { 61190, "Close the active window and prompts to save the documents" },
    { 61202, "Restore the window to normal size" },
    { 61203, "Activate Task List" },
    { 61215, "Activate this window" },
};

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
    [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));

} // namespace

const char* LoadResourceString(int id)
{
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
        [](const StringEntry& entry, int key) { return entry.id < key; });
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}
