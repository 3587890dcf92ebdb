// Feeds arbitrary bytes to the preferences reader. It may not crash or hang, what it reads must
// keep every limit of the settings, and the file written from it must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>

#include "shell/tavoPrefs.h"

namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "preferences reader fuzz: %s\n", what);
    std::abort();
}

auto fields(const tavoPrefs& p) {
    return std::tuple(p.helpPath, p.javaPath, p.ccPath, p.compiler, p.autoSaveMinutes, p.makeBackup,
                      p.autoIndent, p.emulation, p.eolType, p.tabSpacing, p.textWrap, p.braceIndent,
                      p.defaultRows, p.defaultCols, p.colorScheme, p.fontText, p.shellProgram,
                      p.debuggerProgram, p.makeProgram, p.ctagsDefault, p.ctagsAuto, p.reopenFiles,
                      p.tileSize, p.tileState, p.tools, p.helpEntries, p.recentFiles);
}

bool withinLimits(const tavoPrefs& p) {
    if (p.autoSaveMinutes < 0 || p.autoSaveMinutes > tavoPrefs::maxAutoSaveMinutes) return false;
    if (p.defaultRows < 1 || p.defaultCols < 1) return false;
    if (p.makeProgram.empty() || p.makeProgram[0] == ' ') return false;
    for (const std::string& t : p.tools)
        if (t.size() > tavoPrefs::maxText) return false;
    for (const std::string& h : p.helpEntries)
        if (h.size() > tavoPrefs::maxHelp) return false;
    for (const std::string& f : p.recentFiles)
        if (f.size() > tavoPrefs::maxText) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavoPrefs prefs;
    ReadPreferencesText(std::string_view(reinterpret_cast<const char*>(data), size), prefs);
    require(withinLimits(prefs), "a setting outside its limits");
    std::string refused;
    std::string written = PreferencesText(prefs, "/", refused);
    tavoPrefs again;
    ReadPreferencesText(written, again);
    // A value holding a CR inside its line is read, but refused on writing.
    if (refused.empty()) require(fields(prefs) == fields(again), "settings do not come back");
    return 0;
}
