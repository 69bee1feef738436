#include "stringtable.h"

#include "appresource.h"
#include "resource.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry
{
    int id;
    const char* text;
};

// Sorted by id. The texts are translated as they are loaded; the
// application's name (it names the profile) and the document strings (they
// hold the file type's names and extension) stay as they are.
constexpr StringEntry kStrings[] = {
    { 128, QT_TRANSLATE_NOOP("StringTable", "Skyloom") },
    { 129, "\nSkyloo\nSkyloo\nSkyloom Files (*.slm)\n.slm\n\nSkyloom.Document\nSkyloo Document" },
    { 32780,
        QT_TRANSLATE_NOOP(
            "StringTable", "Compare this model with another model file, which is only read\nCompare With") },
    { 32781,
        QT_TRANSLATE_NOOP("StringTable", "Stop comparing this model with the other file\nStop Comparing") },
    { 32782,
        QT_TRANSLATE_NOOP(
            "StringTable", "Select the next row that differs from the compared model\nNext Difference") },
    { 32783,
        QT_TRANSLATE_NOOP("StringTable",
            "Select the previous row that differs from the compared model\nPrevious Difference") },
    { 32784,
        QT_TRANSLATE_NOOP(
            "StringTable", "Give the selected rows the compared model's values\nTake Other Value") },
    { 32785,
        QT_TRANSLATE_NOOP("StringTable",
            "Give every differing row of this section the compared model's value\nTake Other Section") },
    { 32786,
        QT_TRANSLATE_NOOP(
            "StringTable", "Write the report of the active document to a PDF file\nExport as PDF") },
    { 32790, QT_TRANSLATE_NOOP("StringTable", "Show or hide the findings of the model check\nCheck Model") },
    { 57344, "Skyloom" },
    { 57345, QT_TRANSLATE_NOOP("StringTable", "Ready") },
    { 57600, QT_TRANSLATE_NOOP("StringTable", "Create a new document\nNew") },
    { 57601, QT_TRANSLATE_NOOP("StringTable", "Open an existing document\nOpen") },
    { 57602, QT_TRANSLATE_NOOP("StringTable", "Close the active document\nClose") },
    { 57603, QT_TRANSLATE_NOOP("StringTable", "Save the active document\nSave") },
    { 57604, QT_TRANSLATE_NOOP("StringTable", "Save the active document with a new name\nSave As") },
    { 57606, QT_TRANSLATE_NOOP("StringTable", "Change the printer and printing options\nPrint Setup") },
    { 57607, QT_TRANSLATE_NOOP("StringTable", "Print the active document\nPrint") },
    { 57609,
        QT_TRANSLATE_NOOP("StringTable",
            "Show the pages of the active document's report as they will print\nPrint Preview") },
    { 57616, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57617, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57618, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57619, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57620, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57621, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57622, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57623, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57624, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57625, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57626, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57627, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57628, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57629, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57630, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57631, QT_TRANSLATE_NOOP("StringTable", "Open this document") },
    { 57634, QT_TRANSLATE_NOOP("StringTable", "Copy the selection and put it on the Clipboard\nCopy") },
    { 57635, QT_TRANSLATE_NOOP("StringTable", "Cut the selection and put it on the Clipboard\nCut") },
    { 57637, QT_TRANSLATE_NOOP("StringTable", "Insert Clipboard contents\nPaste") },
    { 57643, QT_TRANSLATE_NOOP("StringTable", "Undo the last action\nUndo") },
    { 57644, QT_TRANSLATE_NOOP("StringTable", "Redo the previously undone action\nRedo") },
    { 57649, QT_TRANSLATE_NOOP("StringTable", "Arrange icons at the bottom of the window\nArrange Icons") },
    { 57650, QT_TRANSLATE_NOOP("StringTable", "Arrange windows so they overlap\nCascade Windows") },
    { 57651, QT_TRANSLATE_NOOP("StringTable", "Arrange windows as non-overlapping tiles\nTile Windows") },
    { 57664,
        QT_TRANSLATE_NOOP(
            "StringTable", "Display program information, version number and copyright\nAbout") },
    { 57665, QT_TRANSLATE_NOOP("StringTable", "Quit the application; prompts to save documents\nExit") },
    { 57680, QT_TRANSLATE_NOOP("StringTable", "Switch to the next window pane\nNext Pane") },
    { 57681, QT_TRANSLATE_NOOP("StringTable", "Switch back to the previous window pane\nPrevious Pane") },
    { 59137, QT_TRANSLATE_NOOP("StringTable", "CAP") },
    { 59138, QT_TRANSLATE_NOOP("StringTable", "NUM") },
    { 59139, QT_TRANSLATE_NOOP("StringTable", "SCRL") },
    { 59392, QT_TRANSLATE_NOOP("StringTable", "Show or hide the toolbar\nToggle ToolBar") },
    { 59393, QT_TRANSLATE_NOOP("StringTable", "Show or hide the status bar\nToggle StatusBar") },
    { 61184, QT_TRANSLATE_NOOP("StringTable", "Change the window size") },
    { 61185, QT_TRANSLATE_NOOP("StringTable", "Change the window position") },
    { 61186, QT_TRANSLATE_NOOP("StringTable", "Reduce the window to an icon") },
    { 61187, QT_TRANSLATE_NOOP("StringTable", "Enlarge the window to full size") },
    { 61188, QT_TRANSLATE_NOOP("StringTable", "Switch to the next document window") },
    { 61189, QT_TRANSLATE_NOOP("StringTable", "Switch to the previous document window") },
    { 61190, QT_TRANSLATE_NOOP("StringTable", "Close the active window and prompts to save the documents") },
    { 61202, QT_TRANSLATE_NOOP("StringTable", "Restore the window to normal size") },
    { 61203, QT_TRANSLATE_NOOP("StringTable", "Activate Task List") },
    { 61215, QT_TRANSLATE_NOOP("StringTable", "Activate this window") },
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

QString LoadString(int id)
{
    const char* pszText = LoadResourceString(id);
    if (!pszText)
        return QString();
    if (id == AFX_IDS_APP_TITLE || id == IDR_SKYLOOMTYPE)
        return QString::fromUtf8(pszText);
    return QCoreApplication::translate("StringTable", pszText);
}
