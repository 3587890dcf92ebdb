// The IDE window's Options commands that this version has: the editor font and the console
// tiled over the file windows.
#include "process/zudbCmdWindow.h"
#include "shell/tavoApp.h"
#include "shell/tavoCmdTables.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoIds.h"
#include "shell/tavoPrefDialogs.h"

int tavoCmdWindow::OptionCommand(int id, int value, int kind) {
    tavoApp* app = TheTavoApp();
    if (!app) return 0;
    if (id == cmdFont) {
        ChooseFont();
        return 1;
    }
    // From a menu or a replay the toggle flips; a button or a sender gives the new state.
    int on = kind == zuKindMenu ? !app->prefs.tileState : value != 0;
    TileConsole(on);
    return 1;
}

void tavoCmdWindow::ChooseFont() {
    tavoApp* app = TheTavoApp();
    // The dialog starts from the font the windows show now.
    app->prefs.fontText = app->editorFont.ToText();
    if (!EditorFontDialog(app->prefs, app->Frame()).font) return;
    app->editorFont.FromText(app->prefs.fontText);
    PreferencesChanged(this, 0, 0);
    app->NotifyOthers(this, 0, 0);
}

// The console (and, once there is one, the debugger window) takes the top band of the frame,
// tileSize percent high; the file windows share the rest.
void tavoCmdWindow::TileConsole(int on) {
    tavoApp* app = TheTavoApp();
    app->prefs.tileState = on ? 1 : 0;
    tavoSetTileToggle(app->prefs.tileState);
    app->SetValueInAll(cmdTileConsole, app->prefs.tileState, 0);
    if (on)
        SetTile(app->prefs.tileSize, app->consoleWindow, app->debugWindow);
    else
        SetTile(0, nullptr);
}
