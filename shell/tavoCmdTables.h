// The static tables of the IDE window: menu bar, tool bar, status bar and the editor's pop-up.
#pragma once
#include <string>

#include "zu/tables/CommandObject.h"
#include "zu/tables/MenuTable.h"
#include "zu/tables/StatusTable.h"

// The menu bar: File, Edit, Project, Build, Tools, Options, Help (the library adds Window).
// Windows built later start from what these rows hold now: the tool and help labels and the
// enabled flags that tavoSetTableSensitive records.
const MenuSpec* tavoMenuBar();
// The tool bar, in one frame; the tile toggle's value starts as tavoSetTileToggle left it.
const CommandObject* tavoToolBar();
const zuStatusBarTable& tavoStatusBar();
// Cut, Copy, Paste and Look up Ctag, for a right click in a source window.
const MenuSpec* tavoPopupMenu();

// Records a command's enabled state in the menu and tool-bar rows; false when no row has it.
bool tavoSetTableSensitive(int id, bool on);
// The Tools-menu row of tool i (0..7) or the Help-menu row of help entry i (0..9): a label
// other than "None" becomes the row's text and enables it; "None" greys it.
void tavoSetToolLabel(int i, const std::string& label);
void tavoSetHelpLabel(int i, const std::string& label);
void tavoSetTileToggle(int value);
// The menu text of a tool or help definition: the text before its first '=' (all of it when
// there is none), at most 31 characters.
std::string tavoDefinitionLabel(const std::string& definition);
