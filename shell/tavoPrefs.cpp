// Every preference of the IDE with its default, and reading and writing the preferences file.
#include "shell/tavoPrefs.h"

#include "shell/PrefsStore.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

// Moves the settings between a tavoPrefs and a PrefsStore, with their defaults and limits. The
// constructor fills the tool and help slots, and reading overlays what the store holds, so an
// absent integer key keeps the earlier value unless its row asks for a reset. ReadKeys and PutKeys
// walk the same key tables, whether the source or target is a file or a text, so a row added to a
// table is both read and written. Numbered slots are read through the setters, which enforce index
// and length, but are written straight from the arrays.
const std::array<const char*, tavoPrefs::toolCount> defaultTools = {
    "grep ? *.c* *.h=grep -Hn %*%>\"  ! \"%?\"Enter grep search pattern\"%_ *.c* *.h",
    "None",
    "None",
    "None",
    "None",
    "None",
    "None",
    "None"};

// The extern declaration in the header gives this const array external linkage; without it, a
// const at namespace scope would be private to its source file.
const std::array<const char*, tavoPrefs::helpCount> defaultHelpEntries = {
    "Tavo=tavodoc/tavodoc.htm",
    "Zu GUI=zurefman/zurefman.htm",
    "Java=index.html",
    "Java API=api/index.html",
    "None",
    "None",
    "None",
    "None",
    "None",
    "None"};

namespace {

constexpr const char* tooLong = "String too long - try again";
// The getters return a reference, so the result for a bad index needs an object that outlives the
// call.
const std::string noText;

// One integer key of the file, in the order the file holds them. A key that is missing keeps
// the member, or takes `fallback` when resetWhenMissing is set. Values are clamped to [lo, hi].
struct IntKey {
    const char* name;
    // In prefs.*k.member the member access binds first, so it means prefs.*(k.member): one loop
    // can serve every row.
    int tavoPrefs::*member;
    bool resetWhenMissing;
    // Used only when resetWhenMissing is true; the 0 in the other rows never reaches a member.
    int fallback;
    int lo = INT_MIN;
    int hi = INT_MAX;
};

// Window sizes beyond these are junk in the file, not a screen anyone has.
constexpr int maxWindowCells = 1000;

// AutoSave is held to 0..35791, since 35791 x 60000 = 2147460000 still fits an int: a stored 99999
// becomes 35791 and -3 becomes 0. Rows without bounds accept any int.
const IntKey leadingInts[] = {
    {"Compiler", &tavoPrefs::compiler, true, 1},
    {"AutoSave", &tavoPrefs::autoSaveMinutes, true, 5, 0, tavoPrefs::maxAutoSaveMinutes},
    {"MakeBackup", &tavoPrefs::makeBackup, true, 0},
    {"AutoIndent", &tavoPrefs::autoIndent, true, 0},
    {"Emulation", &tavoPrefs::emulation, true, 0},
    {"EOLType", &tavoPrefs::eolType, true, 1},
    {"TabSpacing", &tavoPrefs::tabSpacing, false, 0},
    {"TextWrap", &tavoPrefs::textWrap, false, 0},
    {"BraceIndent", &tavoPrefs::braceIndent, false, 0},
    {"DefaultRows", &tavoPrefs::defaultRows, false, 0, 1, maxWindowCells},
    {"DefaultCols", &tavoPrefs::defaultCols, false, 0, 1, maxWindowCells},
    {"ColorScheme", &tavoPrefs::colorScheme, false, 0},
};

const IntKey trailingInts[] = {
    {"ctagsAuto", &tavoPrefs::ctagsAuto, false, 0},
    {"reopenFiles", &tavoPrefs::reopenFiles, false, 0},
    {"tileSize", &tavoPrefs::tileSize, false, 0},
    {"tileState", &tavoPrefs::tileState, false, 0},
};

struct TextKey {
    const char* name;
    std::string tavoPrefs::*member;
};

const TextKey leadingTexts[] = {
    {"HelpPath", &tavoPrefs::helpPath},
    {"JavaPath", &tavoPrefs::javaPath},
    {"CCPath", &tavoPrefs::ccPath},
};

const TextKey programTexts[] = {
    {"TavoShell", &tavoPrefs::shellProgram},
    {"Debugger", &tavoPrefs::debuggerProgram},
    {"MakeProg", &tavoPrefs::makeProgram},
    {"ctagsDefault", &tavoPrefs::ctagsDefault},
};

// The names of the numbered keys: Tool1..Tool8, Help0..Help9, FileName0..FileName9.
std::string ToolKey(int i) {
    return "Tool" + std::to_string(i + 1);
}
std::string HelpKey(int i) {
    return "Help" + std::to_string(i);
}
// Slot 10 maps to ProjectName and slot 3 to FileName3, so the project travels through the same
// loops as the recent files.
std::string RecentKey(int i) {
    return i == tavoPrefs::projectSlot ? "ProjectName" : "FileName" + std::to_string(i);
}

// Clamping happens only here, on reading; a fallback is stored as it stands, so it must already
// lie within its row's bounds.
void ReadInts(const PrefsStore& store, std::span<const IntKey> keys, tavoPrefs& prefs) {
    for (const IntKey& k : keys) {
        int value;
        if (store.GetInt(k.name, value))
            prefs.*k.member = std::clamp(value, k.lo, k.hi);
        else if (k.resetWhenMissing)
            prefs.*k.member = k.fallback;
    }
}

// GetText writes directly into the member, without the test for an empty value that ReadNumbered
// makes.
void ReadTexts(const PrefsStore& store, std::span<const TextKey> keys, tavoPrefs& prefs) {
    for (const TextKey& k : keys)
        store.GetText(k.name, prefs.*k.member);
}

// The numbered keys, where an empty value is ignored.
template <typename Name, typename Set>
void ReadNumbered(const PrefsStore& store, int count, Name name, Set set) {
    std::string value;
    for (int i = 0; i < count; ++i)
        if (store.GetText(name(i), value) && !value.empty()) set(i, value);
}

// The regular-file test matters because a directory can also pass X_OK, where it means permission
// to search.
bool IsExecutable(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Looks every key up in the file's order and stores what it finds as the key table says.
PrefsReadResult ReadKeys(const PrefsStore& store, tavoPrefs& prefs) {
    PrefsReadResult result;
    result.found = true;
    ReadTexts(store, leadingTexts, prefs);
    ReadInts(store, leadingInts, prefs);
    store.GetText("CurrentDir", result.currentDir);
    std::string font;
    // An empty Font leaves fontText alone and fontRead false, so the caller can tell that no font
    // came from the file.
    if (store.GetText("Font", font) && !font.empty()) {
        prefs.fontText = font;
        result.fontRead = true;
    }
    ReadTexts(store, programTexts, prefs);
    // Must follow the reading of programTexts, which may just have stored an empty or blank-led
    // name.
    if (prefs.makeProgram.empty() || prefs.makeProgram[0] == ' ') prefs.makeProgram = "make";
    ReadInts(store, trailingInts, prefs);
    ReadNumbered(store, tavoPrefs::toolCount, ToolKey,
                 [&](int i, const std::string& v) { prefs.SetTool(i, v); });
    ReadNumbered(store, tavoPrefs::helpCount, HelpKey,
                 [&](int i, const std::string& v) { prefs.SetHelpEntry(i, v); });
    ReadNumbered(store, tavoPrefs::recentSlots, RecentKey,
                 [&](int i, const std::string& v) { prefs.SetRecentFile(i, v); });
    return result;
}

} // namespace

// Looks through PATH for the terminal on each construction, so creating a tavoPrefs touches the
// file system.
tavoPrefs::tavoPrefs() : shellProgram(DefaultShellProgram()) {
    std::copy(defaultTools.begin(), defaultTools.end(), tools.begin());
    std::copy(defaultHelpEntries.begin(), defaultHelpEntries.end(), helpEntries.begin());
}

// Exactly 261 characters are kept; 262 are replaced whole by the message, never cut. An index out
// of range is ignored.
void tavoPrefs::SetTool(int i, std::string_view text) {
    if (i < 0 || i >= toolCount) return;
    tools[i] = text.size() > maxText ? std::string_view(tooLong) : text;
}

void tavoPrefs::SetHelpEntry(int i, std::string_view text) {
    if (i < 0 || i >= helpCount) return;
    helpEntries[i] = text.size() > maxHelp ? std::string_view(tooLong) : text;
}

// Leaves recentCount alone, so slots filled from the file do not advance the position where
// AddRecentFile stores next.
void tavoPrefs::SetRecentFile(int i, std::string_view path) {
    if (i < 0 || i >= recentSlots || path.size() > maxText) return;
    recentFiles[i] = path;
}

// The limit of ten keeps this from ever reaching slot 10, which belongs to the project. Duplicates
// are stored again.
void tavoPrefs::AddRecentFile(std::string_view path) {
    // An unnamed window has nothing to reopen, and an empty slot would end the list early.
    if (recentCount > 9 || path.empty() || path.size() > maxText) return;
    recentFiles[recentCount++] = path;
}

// Clears the project slot along with the files.
void tavoPrefs::ClearRecentFiles() {
    for (std::string& f : recentFiles)
        f.clear();
    recentCount = 0;
}

const std::string& tavoPrefs::GetTool(int i) const {
    return i >= 0 && i < toolCount ? tools[i] : noText;
}

const std::string& tavoPrefs::GetHelpEntry(int i) const {
    return i >= 0 && i < helpCount ? helpEntries[i] : noText;
}

const std::string& tavoPrefs::GetRecentFile(int i) const {
    return i >= 0 && i < recentSlots ? recentFiles[i] : noText;
}

// Returns a bare name, not the path found, and falls back to xterm without checking that it
// exists.
std::string DefaultShellProgram() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        // For "/a::/b" the pieces are "/a", "" and "/b"; after the last one dirs becomes empty,
        // which ends the loop.
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // An empty entry of PATH stands for the working directory, which is no place to take a
        // terminal from.
        if (dir.empty()) continue;
        if (IsExecutable(std::string(dir) + "/x-terminal-emulator")) return "x-terminal-emulator";
    }
    return "xterm";
}

PrefsReadResult ReadPreferences(const std::string& path, tavoPrefs& prefs) {
    PrefsStore store;
    // On failure prefs is untouched and found stays false.
    if (!store.OpenFileForRead(path)) return {};
    return ReadKeys(store, prefs);
}

PrefsReadResult ReadPreferencesText(std::string_view text, tavoPrefs& prefs) {
    PrefsStore store;
    store.ReadText(text);
    return ReadKeys(store, prefs);
}

namespace {

// Writes the keys in the file's order; the names of those whose values cannot be stored (they
// hold a line break) are collected in `refused`.
class PrefsWriter {
public:
    explicit PrefsWriter(PrefsStore& store) : store(store) {}

    void Text(const std::string& key, const std::string& value) {
        // The separator goes in only before the second and later names, giving for example "Font,
        // Tool1".
        if (!store.PutText(key, value)) refused += (refused.empty() ? "" : ", ") + key;
    }
    void Texts(std::span<const TextKey> keys, const tavoPrefs& prefs) {
        for (const TextKey& k : keys)
            Text(k.name, prefs.*k.member);
    }
    void Ints(std::span<const IntKey> keys, const tavoPrefs& prefs) {
        for (const IntKey& k : keys)
            store.PutInt(k.name, prefs.*k.member);
    }

    std::string refused;

private:
    // Held by reference, so the store must outlive the writer.
    PrefsStore& store;
};

void PutKeys(PrefsStore& store, const tavoPrefs& prefs, const std::string& currentDir,
             std::string& refused) {
    PrefsWriter w(store);
    w.Texts(leadingTexts, prefs);
    w.Ints(leadingInts, prefs);
    // An empty folder is written as ".", the working directory.
    w.Text("CurrentDir", currentDir.empty() ? std::string(".") : currentDir);
    w.Text("Font", prefs.fontText);
    w.Texts(programTexts, prefs);
    w.Ints(trailingInts, prefs);
    for (int i = 0; i < tavoPrefs::toolCount; ++i)
        w.Text(ToolKey(i), prefs.tools[i]);
    for (int i = 0; i < tavoPrefs::helpCount; ++i)
        w.Text(HelpKey(i), prefs.helpEntries[i]);
    // Empty slots are written too; ReadNumbered skips them when the file is read back.
    for (int i = 0; i < tavoPrefs::recentSlots; ++i)
        w.Text(RecentKey(i), prefs.recentFiles[i]);
    // Replaces whatever the caller's string held, so it is empty when every value was stored.
    refused = w.refused;
}

constexpr const char* sectionLine = "[Tavo Preferences]";

} // namespace

// Shares PutKeys and the section line with WritePreferences, which keeps the text and the file
// alike.
std::string PreferencesText(const tavoPrefs& prefs, const std::string& currentDir,
                            std::string& refused) {
    PrefsStore store;
    store.StartText(sectionLine);
    PutKeys(store, prefs, currentDir, refused);
    return store.Text();
}

PrefsWriteResult WritePreferences(const std::string& path, const tavoPrefs& prefs,
                                  const std::string& currentDir) {
    PrefsWriteResult result;
    PrefsStore store;
    if (!store.OpenFileForWrite(path, sectionLine)) {
        result.error = store.ErrorText();
        return result;
    }
    std::string refused;
    PutKeys(store, prefs, currentDir, refused);
    // Success is known only once the close succeeds, so ok is set after it; a failed close reports
    // its own error and not the refused keys.
    if (!store.CloseWrite()) {
        result.error = store.ErrorText();
        return result;
    }
    // A refused value does not undo the write: ok stays true while error names the keys, so
    // callers should look at both.
    result.ok = true;
    if (!refused.empty())
        result.error = "Not saved, because the value holds a line break: " + refused + ".";
    return result;
}
