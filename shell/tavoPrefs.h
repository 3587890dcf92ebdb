// Every preference of the IDE with its default, and reading and writing the preferences file.
#pragma once
#include <array>
#include <string>
#include <string_view>

// The settings that the preferences file holds, under the names the IDE uses for them.
struct tavoPrefs {
    static constexpr int toolCount = 8;
    static constexpr int helpCount = 10;
    // Entries 0-9: the files open at the last exit; entry 10: the project.
    static constexpr int recentSlots = 11;
    static constexpr int projectSlot = 10;
    // The longest tool definition, recent file and path text; the longest help definition.
    static constexpr size_t maxText = 261;
    static constexpr size_t maxHelp = 62;
    // A value that AutoSave may hold: minutes x 60000 stays an int.
    static constexpr int maxAutoSaveMinutes = 2147483647 / 60000;

    tavoPrefs();

    std::string helpPath;
    std::string javaPath;
    std::string ccPath;
    int compiler = 1; // 1 MinGW, 2 Cygwin, 4 Borland
    int autoSaveMinutes = 5;
    int makeBackup = 0;
    int autoIndent = 0;
    int emulation = 0; // 0 generic, 1 Kip, 2 Vi
    int eolType = 1;   // 1 native, 2 LF, 3 CR LF
    int tabSpacing = 8;
    int textWrap = 65;
    int braceIndent = 2;
    int defaultRows = 25;
    int defaultCols = 82;
    int colorScheme = 0;
    // The editor font in the library's text form; empty stands for the default font (the
    // fixed family code 1, 10 points, normal), which the app keeps.
    std::string fontText;
    std::string shellProgram;
    std::string debuggerProgram = "gdb";
    std::string makeProgram = "make";
    std::string ctagsDefault = "*";
    int ctagsAuto = 0;
    int reopenFiles = 0;
    int tileSize = 30; // percent of the frame the console gets when tiled
    int tileState = 0;
    std::array<std::string, toolCount> tools;
    std::array<std::string, helpCount> helpEntries;
    std::array<std::string, recentSlots> recentFiles;
    int recentCount = 0;

    // A text longer than its limit is stored as "String too long - try again".
    void SetTool(int i, std::string_view text);
    void SetHelpEntry(int i, std::string_view text);
    // A path longer than maxText is ignored.
    void SetRecentFile(int i, std::string_view path);
    // Stores the path at recentCount, which grows; ignored once ten are filled, or when the path
    // is empty (an unnamed window) or longer than maxText.
    void AddRecentFile(std::string_view path);
    // Empties the eleven entries and recentCount.
    void ClearRecentFiles();
    // "" for an index out of range.
    const std::string& GetTool(int i) const;
    const std::string& GetHelpEntry(int i) const;
    const std::string& GetRecentFile(int i) const;
};

// The terminal emulator the TavoShell preference names by default: x-terminal-emulator when it
// is on PATH, else xterm.
std::string DefaultShellProgram();

// The default tool and help definitions, slot by slot.
extern const std::array<const char*, tavoPrefs::toolCount> defaultTools;
extern const std::array<const char*, tavoPrefs::helpCount> defaultHelpEntries;

struct PrefsReadResult {
    bool found = false;     // the file could be read
    bool fontRead = false;  // a non-empty Font value was read into fontText
    std::string currentDir; // the CurrentDir value; empty when the key is missing
};

// Reads the file at path into prefs, key by key, as the key table says: a missing key keeps
// the member or resets it to its default; integers are clamped to their ranges.
PrefsReadResult ReadPreferences(const std::string& path, tavoPrefs& prefs);
// The same for the text of a file (found is then always true).
PrefsReadResult ReadPreferencesText(std::string_view text, tavoPrefs& prefs);

struct PrefsWriteResult {
    bool ok = false;   // the file was written and put in place
    std::string error; // why not; or, when ok, the keys whose values could not be stored
};

// Writes every key of prefs, and currentDir as CurrentDir, to a new file put in place of the
// one at path (mode 0600, folders created).
PrefsWriteResult WritePreferences(const std::string& path, const tavoPrefs& prefs,
                                  const std::string& currentDir);
// The text that WritePreferences puts in the file; the keys left out because their values hold a
// line break are named in `refused`, separated by ", ".
std::string PreferencesText(const tavoPrefs& prefs, const std::string& currentDir,
                            std::string& refused);
