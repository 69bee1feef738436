#include "stringtable.h"

#include "appresource.h"
#include "resource.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

struct StringEntry
{
    int id;
    const char* text;
};

// Sorted by id. The texts are translated as they are loaded; the
// application's name (it names the profile) and the document strings (they
// hold the file type's names and extension) stay as they are, but for the
// file dialogs' filter.
constexpr StringEntry kStrings[] = {
    { 128, QT_TRANSLATE_NOOP("StringTable", "Skyloom") },
    { 129, "\nSkyloo\nSkyloo\nSkyloom Files (*.slm)\n.slm\n\nSkyloom.Document\nSkyloo Document" },
    { 57344, "Skyloom" },
    { 57345, QT_TRANSLATE_NOOP("StringTable", "Ready") },
    { 59137, QT_TRANSLATE_NOOP("StringTable", "CAP") },
    { 59138, QT_TRANSLATE_NOOP("StringTable", "NUM") },
    { 59139, QT_TRANSLATE_NOOP("StringTable", "SCRL") },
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

// The one field of the document strings the user reads as a text: the file
// dialogs' filter. The rest names the file type and stays as it is.
constexpr const char* kFilterName = QT_TRANSLATE_NOOP("StringTable", "Skyloom Files (*.slm)");
static_assert(std::string_view(kStrings[1].text).find(kFilterName) != std::string_view::npos);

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
    if (id == IDR_SKYLOOMTYPE) {
        return QString::fromUtf8(pszText).replace(
            QString::fromUtf8(kFilterName), QCoreApplication::translate("StringTable", kFilterName));
    }
    if (id == AFX_IDS_APP_TITLE)
        return QString::fromUtf8(pszText);
    return QCoreApplication::translate("StringTable", pszText);
}
