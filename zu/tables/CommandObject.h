// The rows of the static tables that declare dialogs and command bars.
#pragma once

// Control kinds: the value of CommandObject::kind (CmdKind::Label and so on). 0 ends a table.
namespace CmdKind {
enum : int {
    EndOfTable = 0,
    Spacer = 2,
    BoxedLabel = 3,
    Button = 4,
    CheckBox = 5,
    ColorButton = 6,
    ColorLabel = 7,
    ComboBox = 9,
    Frame = 10,
    Icon = 11,
    IconButton = 12,
    Label = 13,
    List = 14,
    ProgressBar = 16,
    RadioButton = 17,
    Slider = 19,
    Spinner = 21,
    TextIn = 22,
    Text = 23,
    ToggleButton = 24,
    ToggleFrame = 25,
    ToggleIconButton = 26,
    SmallButton = 27,
    SmallLabel = 28,
};
} // namespace CmdKind

// Attribute bits: the value of CommandObject::attrs (CmdAttr::DefaultButton and so on). One bit
// can mean different things for different kinds.
namespace CmdAttr {
enum : int {
    MainMessage = 0x1,
    DefaultButton = 0x2,
    Large = 0x4,
    Small = 0x8,
    Hidden = 0x10,
    Vertical = 0x40,
    NoNotify = 0x100,
    TextItems = 0x200,
    NoBorder = 0x400,
    NoSpace = 0x800,
    SizeRows = 0x1000,
};
} // namespace CmdAttr

// Ids that the library treats specially: the closing ids of dialogs, the menu separator, the
// values a TextIn with TextItems reports, and the menu and tool-bar ids of the standard commands.
enum zuStdId {
    zuIdFile = 32000,
    zuIdEdit = 32001,
    zuIdFont = 32007,
    zuIdSelectWindow1 = 32051, // 32051..32058 choose the first to the eighth window
    zuIdSelectWindow8 = 32058,
    zuIdMoreWindows = 32067,
    zuIdSeparator = 32090,
    zuIdNew = 32100,
    zuIdOpen = 32101,
    zuIdSave = 32103,
    zuIdSaveAs = 32104,
    zuIdPrint = 32105,
    zuIdExit = 32108,
    zuIdClose = 32109,
    zuIdCut = 32110,
    zuIdCopy = 32111,
    zuIdPaste = 32112,
    zuIdUndo = 32120,
    zuIdSaveAndClose = 32122,
    zuIdReplaceAll = 32132,
    zuIdCancel = 32150,
    zuIdOk1 = 32151,
    zuIdOk = 32152,
    zuIdYes = 32153,
    zuIdNo = 32154,
    zuIdTextChanged = 32158,
    zuIdTextFocusLost = 32159,
    zuIdMaximizeRestore = 32166,
    zuIdNextWindow = 32167,
};

// One dialog or command-bar item. A table of them ends with a row whose kind is 0.
struct CommandObject {
    int kind;
    int id;
    int value;
    const char* title;
    const void* items;
    int attrs;
    int sensitive;
    int frame;
    int rightOf;
    int below;
    int size;
    const char* tip;
};
