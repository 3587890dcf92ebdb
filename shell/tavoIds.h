// The command ids of the IDE window: its menus, tool bar and status bar fields.
#pragma once
// The debugger's ids (Tile Console, Start Debugger, the breakpoints and the rest) are the
// debugger window's own.
#include "process/DebugCommand.h"
#include "zu/tables/CommandObject.h"

enum tavoCmdId {
    cmdNew = zuIdNew,
    cmdOpen = zuIdOpen,
    cmdSave = zuIdSave,
    cmdSaveAs = zuIdSaveAs,
    cmdPrint = zuIdPrint,
    cmdExit = zuIdExit,
    cmdClose = zuIdClose,
    cmdCut = zuIdCut,
    cmdCopy = zuIdCopy,
    cmdPaste = zuIdPaste,
    cmdUndo = zuIdUndo,
    cmdSaveClose = zuIdSaveAndClose,
    cmdFont = zuIdFont,

    cmdIdeMenu = 101,
    cmdView = 102,
    cmdSaveAll = 103,
    cmdSaveAllExit = 105,
    cmdOpenAll = 106,
    cmdReopenPrevious = 108,
    cmdBuildMenu = 110,
    cmdMake = 111,
    cmdMakeCleanObj = 113,
    cmdMakeClean = 114,
    cmdMakeCleanBin = 115,
    cmdMakeTarget = 117,
    cmdStopMake = 118,
    cmdSelectMakefile = 119,
    cmdGenerateCtags = 120,
    cmdLookupTag = 121,
    cmdSendToBrowser = 122,
    cmdClearMessages = 123,
    cmdProjectMenu = 124,
    cmdNewCppProject = 125,
    cmdNewGenericProject = 126,
    cmdNewJavaMenu = 127,
    cmdNewJavaApplet = 128,
    cmdNewJavaWindowedApp = 129,
    cmdNewJavaConsoleApp = 130,
    cmdProjectOpen = 131,
    cmdProjectEdit = 132,
    cmdProjectClose = 133,
    cmdProjectSaveAs = 134,
    cmdRebuildMakefile = 135,
    cmdToolsMenu = 136,
    cmdRunWithArgs = 137,
    cmdRunProject = 138,
    cmdRunShell = 139,
    cmdHelpMenu = 142,
    cmdAbout = 143,
    cmdEditorOptions = 144,
    cmdIdeOptions = 145,
    cmdSetupTools = 146,
    cmdTool1 = 148, // 148..155
    cmdTool8 = 155,
    cmdHelp0 = 156, // 156..165
    cmdHelp9 = 165,
    cmdSetupHelp = 166,
    cmdDebugFirst = 168, // the debugger's commands, 168..192
    cmdDebugLast = 192,
    cmdMakefileChanged = 500,
    // The console's own: its messages are drawn (posted to itself after a flood).
    cmdRefreshConsole = 501,

    // Editor commands reached through EditCommand.
    cmdEdMatchParen = 10000,
    cmdEdCut = 10007,
    cmdEdCopy = 10008,
    cmdEdPaste = 10009,
    cmdEdFind = 10011,
    cmdEdFindNext = 10012,
    cmdEdHelp = 10013,
    cmdEdReplace = 10028,
    cmdEdUndo = 10029,
};

// The status bar's fields and the tool bar's frame.
enum tavoFieldId {
    fieldPosition = 4001,
    fieldMode = 4002,
    fieldMessage = 4004,
    fieldLabel = 4005,
    toolBarFrame = 4006,
};

// The command kind of a button press.
inline constexpr int kindButton = 4;
