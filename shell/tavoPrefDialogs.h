// The Editor Preferences, Tavo Preferences, Tool and Help definition, About and font dialogs.
#pragma once
#include "platform/window/Message.h"
#include "zu/tables/CommandObject.h"

struct tavoPrefs;

// What an OK changed, so that the IDE can apply it.
struct PrefsChange {
    bool ok = false;           // closed with OK (Cancel changes nothing)
    bool editorLook = false;   // tab spacing, wrap limit, brace indent or colour scheme: every
                               // window re-applies its colour scheme and repaints
    bool autoSave = false;     // the auto-save timer restarts with autoSaveMinutes
    bool compilerPath = false; // ccPath changed (the notice has been shown)
    bool tileSize = false;     // the console band is re-tiled when it is tiled
    bool menus = false;        // tool or help labels: the menus of windows opened later
    bool font = false;         // every window takes the new editor font
};

// The dialogs' tables, in the order the screen shows their rows.
extern const CommandObject editorPrefsTable[];
extern const CommandObject tavoPrefsTable[];
extern const CommandObject toolsTable[];
extern const CommandObject helpTable[];
extern const CommandObject aboutTable[];

// Each shows its dialog filled from prefs and, on " OK ", stores every control back into
// prefs; " Cancel " leaves prefs as they were. Shown through the library's dialog host.
PrefsChange EditorPreferencesDialog(tavoPrefs& prefs);
PrefsChange TavoPreferencesDialog(tavoPrefs& prefs);
PrefsChange ToolDefinitionsDialog(tavoPrefs& prefs);
PrefsChange HelpDefinitionsDialog(tavoPrefs& prefs);
void AboutDialog();

// The library's font dialog "Select Font", fixed-pitch faces only, on the editor font; on OK
// prefs.fontText holds the choice.
PrefsChange EditorFontDialog(tavoPrefs& prefs, plat::Window owner);
