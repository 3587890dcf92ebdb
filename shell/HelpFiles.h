// Help entries and "Send to Browser": documents handed to the desktop's viewer.
#pragma once
#include <string>

#include "shell/ToolHost.h"
#include "shell/tavoIds.h"

struct tavoPrefs;

// A regular file that can be read and whose extension names a document (html, htm, pdf, txt,
// md, chm, hlp and the like): the only files the IDE hands to the desktop's viewer, so that a
// help entry never starts a program, a script or a .desktop file.
bool IsDocumentFile(const std::string& path);

// Shows the document with xdg-open, not waiting for it. 0, or the system's error code when
// xdg-open cannot be started.
int OpenDocument(const std::string& path);

// folder + '/' (unless it is empty or ends with one) + name, shown when it is a document.
// Otherwise, with notify, the notice "Can't find help"; false.
bool OpenHelpFile(const std::string& name, const std::string& folder, bool notify, ToolHost& host);

// The help entry of a Help-menu id: its file tried as it stands, then in helpPath, then in
// javaPath; the notice only after the third try. False for an id that is no help entry.
bool OpenHelpEntry(int commandId, const tavoPrefs& prefs, ToolHost& host);

// "Send to Browser" of a window whose file is fileName in the language code `language` (2 is
// HTML): the file is saved, then shown; the status line says why not.
void SendToBrowser(const std::string& fileName, int language, ToolHost& host);
