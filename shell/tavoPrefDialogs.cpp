// The Editor Preferences, Tavo Preferences, Tool and Help definition, About and font dialogs.
#include "shell/tavoPrefDialogs.h"

#include <algorithm>
#include <array>
#include <string>

#include "shell/tavoPrefs.h"
#include "zu/dialog/zuDialogHost.h"
#include "zu/dialog/zuStdDialogs.h"
#include "zu/draw/zuDrawTools.h"

using namespace CmdKind;
using namespace CmdAttr;

namespace {

// An id ties a table row to its entry in zuDialogValues, and FillEditor and StoreEditor use the
// same ids as keys. The buttons of a radio group need consecutive ids in the order of the stored
// values, because CheckRadio and CheckedRadio count up from the first.
enum EditorItem {
    edMessage = 1000,
    edSpacer = 1001,
    edTabLabel = 1003,
    edTabs = 1004,
    edAutoSaveLabel = 1005,
    edAutoSave = 1006,
    edWrapLabel = 1007,
    edWrap = 1008,
    edRowsLabel = 1009,
    edRows = 1010,
    edColsLabel = 1011,
    edCols = 1012,
    edEmulationFrame = 1013,
    edEmulationLabel = 1014,
    edStandard = 1015, // 1015..1018: emulation 0..3
    edKip = 1016,
    edVi = 1017,
    edEmacs = 1018,
    // Outside the four buttons that FillEditor and StoreEditor handle, and its row is not
    // sensitive, so it has no emulation value.
    edOwn = 1019,
    edEolFrame = 1020,
    edEolLabel = 1021,
    edNative = 1022, // 1022..1024: eolType 1..3
    edLfOnly = 1023,
    edCrLf = 1024,
    edBackup = 1025,
    edBraceLabel = 1026,
    edBraces = 1027,
    edSchemeLabel = 1028,
    edScheme = 1029,
    edAutoIndent = 1030,
};

// Numbered on from EditorItem, apart from tvSpacer, which takes the free 1002; no id is shared
// between the two dialogs.
enum TavoItem {
    tvTileLabel = 1031,
    tvPercent = 1032,
    tvTile = 1033,
    tvMessage = 1034,
    tvHelpLabel = 1035,
    tvHelpPath = 1036,
    tvJavaLabel = 1037,
    tvJavaPath = 1038,
    tvRootLabel = 1039,
    tvCcPath = 1040,
    tvShellLabel = 1043,
    tvShell = 1044,
    tvDebuggerLabel = 1047,
    tvDebugger = 1048,
    tvMakeLabel = 1049,
    tvMake = 1050,
    tvCtagsLabel = 1051,
    tvCtags = 1052,
    tvCtagsAuto = 1053,
    tvReopen = 1054,
    tvCompilerFrame = 1055,
    tvCompilerLabel = 1056,
    // These three must stay consecutive and in the order of compilerCodes, which StoreTavo indexes
    // with the number of the checked button.
    tvMinGW = 1057,
    tvCygwin = 1058,
    tvBorland = 1059,
    tvSpacer = 1002,
};

// EditDefinitions counts from 0, so its n = 0 is Tool 1 in field 8890 and n = 7 is Tool 8 in field
// 8904.
constexpr int firstToolField = 8890; // tool n (1..8) is field 8888 + 2n
constexpr int firstHelpField = 8908; // help entry n (0..9) is field 8908 + 2n

// The spinner ranges hold the lowest value, the highest and the step.
const int autoSaveRange[3] = {0, 20, 1};
const int tabRange[3] = {1, 10, 1};
// With a step of 2 the only choices are 0 and 2.
const int braceRange[3] = {0, 2, 2};
const int wrapRange[3] = {0, 80, 1};
// Rows and columns can be set to 0 here; StoreEditor raises that to 1.
const int rowsRange[3] = {0, 100, 1};
const int colsRange[3] = {0, 130, 1};
// The sign is part of the setting: a negative size puts the console on the left side.
const int tileRange[3] = {-70, 70, 5};
// The preference keeps the scheme as a number and not by name, so a new scheme belongs at the end,
// before the null that closes the list. Reordering would change what a saved number selects.
const char* const schemes[] = {"Standard",  "Gray",       "Dark Blue", "Midnight",
                               "Parchment", "Pale Green", nullptr};
const char* const toolTip = "Command definition for Tool";
const char* const helpTip = "Name of help file";

// The About picture: 44 x 86 one-bit pixels, a framed "T" over three lines of "code".
constexpr int pictureWidth = 44;
constexpr int pictureHeight = 86;
// Bytes in a row, rounded up to whole bytes: (44 + 7) / 8 = 6. That is 48 bits, so the last four
// of each row are padding and stay 0.
constexpr int pictureStride = (pictureWidth + 7) / 8;

// Evaluated by the compiler, so the picture is ready as constant data and costs nothing at start.
// The shapes are given as pixel ranges, the upper bound excluded.
constexpr std::array<unsigned char, pictureStride * pictureHeight> DrawPicture() {
    std::array<unsigned char, pictureStride * pictureHeight> bits{};
    // The leftmost pixel of a byte is its lowest bit: x = 10 in row 0 sets bit 2 of byte 1.
    auto set = [&bits](int x, int y) { bits[y * pictureStride + x / 8] |= 1 << (x % 8); };
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            bool border = x < 2 || x >= pictureWidth - 2 || y < 2 || y >= pictureHeight - 2;
            bool bar = y >= 10 && y < 18 && x >= 8 && x < 36;
            bool stem = y >= 18 && y < 50 && x >= 18 && x < 26;
            // The lines of code grow longer downwards: at y = 60 the end is 8 + 8 + 4 = 20, which
            // gives 12 pixels, and y = 68 and y = 76 give 16 and 20.
            bool code = (y == 60 || y == 68 || y == 76) && x >= 8 && x < 8 + (y - 44) / 2 + 4;
            if (border || bar || stem || code) set(x, y);
        }
    return bits;
}
// Kept as a named object of the namespace, since aboutPicture is given its address; a temporary
// would be gone before the dialog is shown.
constexpr auto pictureBits = DrawPicture();
// The height comes before the width here. In the square tool-bar icons the order does not show,
// but here a swap would garble the picture.
const zuIcon aboutPicture(0, pictureHeight, pictureWidth, 1, pictureBits.data(),
                          pictureBits.size());

} // namespace

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size,
// tip. Items of one line stand below the same item, so that they share its height.
const CommandObject editorPrefsTable[] = {
    {Label, edMessage, 0, "X", nullptr, MainMessage, 1, 0, 0, 0, 0, nullptr},
    {Label, edAutoSaveLabel, 0, "Auto Save (minutes):", nullptr, 0, 1, 0, 0, edMessage, 0, nullptr},
    {Spinner, edAutoSave, 0, "Auto", autoSaveRange, 0, 1, 0, edAutoSaveLabel, edMessage, 0,
     "Auto save files"},
    {Spacer, edSpacer, 0, "  ", nullptr, 0, 1, 0, edAutoSave, edMessage, 0, nullptr},
    {Label, edTabLabel, 0, "Tab spacing:", nullptr, 0, 1, 0, edSpacer, edMessage, 0, nullptr},
    {Spinner, edTabs, 0, "Tabs", tabRange, 0, 1, 0, edTabLabel, edMessage, 0,
     "Set how tabs are displayed"},
    {Label, edBraceLabel, 0, "{} Indentation:", nullptr, 0, 1, 0, 0, edAutoSave, 0, nullptr},
    {Spinner, edBraces, 0, "{}'s", braceRange, 0, 1, 0, edAutoSaveLabel, edAutoSave, 0,
     "{} indentation for beautify C++/Java"},
    {Label, edWrapLabel, 0, "Text wrap:", nullptr, 0, 1, 0, edSpacer, edAutoSave, 0, nullptr},
    {Spinner, edWrap, 0, "Wrap", wrapRange, 0, 1, 0, edTabLabel, edAutoSave, 0,
     "Set right wrap limit for text formatting"},
    {Label, edRowsLabel, 0, "Edit window - rows: ", nullptr, 0, 1, 0, 0, edWrap, 0, nullptr},
    {Spinner, edRows, 0, "rows", rowsRange, 0, 1, 0, edAutoSaveLabel, edWrap, 0,
     "Set rows of text"},
    {Label, edColsLabel, 0, "cols:", nullptr, 0, 1, 0, edSpacer, edWrap, 0, nullptr},
    {Spinner, edCols, 0, "cols", colsRange, 0, 1, 0, edTabLabel, edWrap, 0, "Set cols of text"},
    {Frame, edEmulationFrame, 0, "", nullptr, 0, 1, 0, 0, edRows, 0, nullptr},
    {Label, edEmulationLabel, 0, "Editor Command Set Emulation", nullptr, 0, 1, edEmulationFrame, 0,
     0, 0, nullptr},
    {RadioButton, edStandard, 0, "Standard", nullptr, 0, 1, edEmulationFrame, 0, edEmulationLabel,
     0, "Standard generic command set"},
    {RadioButton, edKip, 0, "Kip", nullptr, 0, 1, edEmulationFrame, edStandard, edEmulationLabel, 0,
     "Kip moded editor command set"},
    {RadioButton, edVi, 0, "Vi", nullptr, 0, 1, edEmulationFrame, edKip, edEmulationLabel, 0,
     "Vi editor"},
    {RadioButton, edEmacs, 0, "Emacs", nullptr, 0, 0, edEmulationFrame, edVi, edEmulationLabel, 0,
     "Emacs editor"},
    {RadioButton, edOwn, 0, "Write your own!", nullptr, 0, 0, edEmulationFrame, edEmacs,
     edEmulationLabel, 0, "You write it."},
    {Frame, edEolFrame, 0, "", nullptr, 0, 1, 0, 0, edEmulationFrame, 0, nullptr},
    {Label, edEolLabel, 0, "End of Line", nullptr, 0, 1, edEolFrame, 0, 0, 0, nullptr},
    {RadioButton, edNative, 0, "Native", nullptr, 0, 1, edEolFrame, 0, edEolLabel, 0,
     "Use end of line native to operating system"},
    {RadioButton, edLfOnly, 0, "LF Only", nullptr, 0, 1, edEolFrame, edNative, edEolLabel, 0,
     "Use LF only for end of line"},
    {RadioButton, edCrLf, 0, "CR/LF", nullptr, 0, 1, edEolFrame, edLfOnly, edEolLabel, 0,
     "Use CR/LF for end of line"},
    {CheckBox, edBackup, 0, "Make Backup File", nullptr, 0, 1, 0, edEolFrame, edEmulationFrame, 0,
     "Make a backup file when file is read."},
    {CheckBox, edAutoIndent, 0, "Autoindent Code", nullptr, 0, 1, 0, edEolFrame, edBackup, 0,
     "Autoindent code files"},
    {Label, edSchemeLabel, 0, "  Color scheme:", nullptr, 0, 1, 0, 0, edEolFrame, 0, nullptr},
    {ComboBox, edScheme, 0, "", schemes, NoNotify, 1, 0, edSchemeLabel, edEolFrame, 0,
     "Editor color scheme"},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, 0, edScheme, 0, nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, zuIdCancel, edScheme, 0,
     nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// The text fields stand to the right of tvHelpLabel and not of their own labels, which lines them
// up in one column; the blanks at the end of that label set the column's distance. Items inside
// tvCompilerFrame are placed relative to one another, so the frame can move as a whole by its own
// row.
const CommandObject tavoPrefsTable[] = {
    {Label, tvMessage, 0, "X", nullptr, MainMessage, 1, 0, 0, 0, 0, nullptr},
    {Label, tvHelpLabel, 0, "Help file path:    ", nullptr, 0, 1, 0, 0, tvMessage, 0, nullptr},
    {TextIn, tvHelpPath, 0, "", nullptr, Large, 1, 0, tvHelpLabel, tvMessage, 0,
     "Path for Zu Help files"},
    {Label, tvJavaLabel, 0, "Java path:", nullptr, 0, 1, 0, 0, tvHelpPath, 0, nullptr},
    {TextIn, tvJavaPath, 0, "", nullptr, Large, 1, 0, tvHelpLabel, tvHelpPath, 0,
     "Path for Java Help files"},
    {Label, tvShellLabel, 0, "OS shell:", nullptr, 0, 1, 0, 0, tvJavaPath, 0, nullptr},
    {TextIn, tvShell, 0, "", nullptr, Large, 1, 0, tvHelpLabel, tvJavaPath, 0,
     "Used to 'Run OS Shell'"},
    {Label, tvDebuggerLabel, 0, "Debugger:", nullptr, 0, 1, 0, 0, tvShell, 0, nullptr},
    {TextIn, tvDebugger, 0, "", nullptr, Large, 1, 0, tvHelpLabel, tvShell, 0, "Debugger to use"},
    {Label, tvMakeLabel, 0, "Make Program:", nullptr, 0, 1, 0, 0, tvDebugger, 0, nullptr},
    {TextIn, tvMake, 0, "", nullptr, Large, 1, 0, tvHelpLabel, tvDebugger, 0,
     "Name of make program to use"},
    {Label, tvCtagsLabel, 0, "ctags args:", nullptr, 0, 1, 0, 0, tvMake, 0, nullptr},
    {TextIn, tvCtags, 0, "", nullptr, Large, 1, 0, tvHelpLabel, tvMake, 0,
     "Default args for running ctags"},
    {CheckBox, tvCtagsAuto, 0, "Automatically run ctags", nullptr, 0, 1, 0, tvHelpLabel, tvCtags, 0,
     "Autorun ctags when opening a project or making."},
    {CheckBox, tvReopen, 0, "Reopen files and project next time", nullptr, 0, 1, 0, tvHelpLabel,
     tvCtagsAuto, 0, "Automatically reopen files and project next time run Tavo."},
    {Label, tvTileLabel, 0, "Console tile size:", nullptr, 0, 1, 0, 0, tvReopen, 0, nullptr},
    {Spinner, tvTile, 0, "percent", tileRange, 0, 1, 0, tvHelpLabel, tvReopen, 0,
     "Size of console/debug window as % of whole (use -val to show on left side)"},
    {Label, tvPercent, 0, " %", nullptr, 0, 1, 0, tvTile, tvReopen, 0, nullptr},
    {Frame, tvCompilerFrame, 0, "", nullptr, 0, 1, 0, 0, tvTile, 0, nullptr},
    {Label, tvRootLabel, 0, "Compiler root:", nullptr, 0, 1, tvCompilerFrame, 0, 0, 0, nullptr},
    {TextIn, tvCcPath, 0, "", nullptr, Large, 1, tvCompilerFrame, tvRootLabel, 0, 0,
     "Path to root directory of compiler (above /bin directory)"},
    {Label, tvCompilerLabel, 0, "Compiler:  ", nullptr, 0, 1, tvCompilerFrame, 0, tvCcPath, 0,
     nullptr},
    {RadioButton, tvMinGW, 0, "MinGW  ", nullptr, 0, 1, tvCompilerFrame, tvCompilerLabel, tvCcPath,
     0, "MinGW gcc"},
    {RadioButton, tvCygwin, 0, "Cygwin ", nullptr, 0, 1, tvCompilerFrame, tvMinGW, tvCcPath, 0,
     "Cygwin gcc"},
    {RadioButton, tvBorland, 0, "Borland BCC", nullptr, 0, 1, tvCompilerFrame, tvCygwin, tvCcPath,
     0, "Borland BCC 5.5"},
    {Spacer, tvSpacer, 0, " ", nullptr, 0, 1, 0, 0, tvCompilerFrame, 0, nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, 0, tvSpacer, 0, nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, zuIdCancel, tvSpacer, 0,
     nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// Labels have odd ids and fields even ones, two apart, as EditDefinitions computes them from
// firstToolField. Each line stands below the field of the line before. Another tool needs its two
// rows here with ids that keep this step, and a matching tavoPrefs::toolCount.
const CommandObject toolsTable[] = {
    {Label, 8888, 0, "Edit Tool Definitions", nullptr, MainMessage, 1, 0, 0, 0, 0, nullptr},
    {Label, 8889, 0, "Tool 1: ", nullptr, 0, 1, 0, 0, 8888, 0, nullptr},
    {TextIn, 8890, 0, "", nullptr, Large, 1, 0, 8889, 8888, 0, toolTip},
    {Label, 8891, 0, "Tool 2: ", nullptr, 0, 1, 0, 0, 8890, 0, nullptr},
    {TextIn, 8892, 0, "", nullptr, Large, 1, 0, 8891, 8890, 0, toolTip},
    {Label, 8893, 0, "Tool 3: ", nullptr, 0, 1, 0, 0, 8892, 0, nullptr},
    {TextIn, 8894, 0, "", nullptr, Large, 1, 0, 8893, 8892, 0, toolTip},
    {Label, 8895, 0, "Tool 4: ", nullptr, 0, 1, 0, 0, 8894, 0, nullptr},
    {TextIn, 8896, 0, "", nullptr, Large, 1, 0, 8895, 8894, 0, toolTip},
    {Label, 8897, 0, "Tool 5: ", nullptr, 0, 1, 0, 0, 8896, 0, nullptr},
    {TextIn, 8898, 0, "", nullptr, Large, 1, 0, 8897, 8896, 0, toolTip},
    {Label, 8899, 0, "Tool 6: ", nullptr, 0, 1, 0, 0, 8898, 0, nullptr},
    {TextIn, 8900, 0, "", nullptr, Large, 1, 0, 8899, 8898, 0, toolTip},
    {Label, 8901, 0, "Tool 7: ", nullptr, 0, 1, 0, 0, 8900, 0, nullptr},
    {TextIn, 8902, 0, "", nullptr, Large, 1, 0, 8901, 8900, 0, toolTip},
    {Label, 8903, 0, "Tool 8: ", nullptr, 0, 1, 0, 0, 8902, 0, nullptr},
    {TextIn, 8904, 0, "", nullptr, Large, 1, 0, 8903, 8902, 0, toolTip},
    {Label, 8905, 0, "Definition in form: \"Menu text=command args\"", nullptr, 0, 1, 0, 0, 8904, 0,
     nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, 0, 8905, 0, nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, zuIdCancel, 8905, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// Built like toolsTable, with ids that go on from 8906. The labels count from 0, so here the
// number shown is the same n that EditDefinitions uses.
const CommandObject helpTable[] = {
    {Label, 8906, 0, "Edit Help Definitions", nullptr, MainMessage, 1, 0, 0, 0, 0, nullptr},
    {Label, 8907, 0, "Help File 0: ", nullptr, 0, 1, 0, 0, 8906, 0, nullptr},
    {TextIn, 8908, 0, "", nullptr, Large, 1, 0, 8907, 8906, 0, helpTip},
    {Label, 8909, 0, "Help File 1: ", nullptr, 0, 1, 0, 0, 8908, 0, nullptr},
    {TextIn, 8910, 0, "", nullptr, Large, 1, 0, 8909, 8908, 0, helpTip},
    {Label, 8911, 0, "Help File 2: ", nullptr, 0, 1, 0, 0, 8910, 0, nullptr},
    {TextIn, 8912, 0, "", nullptr, Large, 1, 0, 8911, 8910, 0, helpTip},
    {Label, 8913, 0, "Help File 3: ", nullptr, 0, 1, 0, 0, 8912, 0, nullptr},
    {TextIn, 8914, 0, "", nullptr, Large, 1, 0, 8913, 8912, 0, helpTip},
    {Label, 8915, 0, "Help File 4: ", nullptr, 0, 1, 0, 0, 8914, 0, nullptr},
    {TextIn, 8916, 0, "", nullptr, Large, 1, 0, 8915, 8914, 0, helpTip},
    {Label, 8917, 0, "Help File 5: ", nullptr, 0, 1, 0, 0, 8916, 0, nullptr},
    {TextIn, 8918, 0, "", nullptr, Large, 1, 0, 8917, 8916, 0, helpTip},
    {Label, 8919, 0, "Help File 6: ", nullptr, 0, 1, 0, 0, 8918, 0, nullptr},
    {TextIn, 8920, 0, "", nullptr, Large, 1, 0, 8919, 8918, 0, helpTip},
    {Label, 8921, 0, "Help File 7: ", nullptr, 0, 1, 0, 0, 8920, 0, nullptr},
    {TextIn, 8922, 0, "", nullptr, Large, 1, 0, 8921, 8920, 0, helpTip},
    {Label, 8923, 0, "Help File 8: ", nullptr, 0, 1, 0, 0, 8922, 0, nullptr},
    {TextIn, 8924, 0, "", nullptr, Large, 1, 0, 8923, 8922, 0, helpTip},
    {Label, 8925, 0, "Help File 9: ", nullptr, 0, 1, 0, 0, 8924, 0, nullptr},
    {TextIn, 8926, 0, "", nullptr, Large, 1, 0, 8925, 8924, 0, helpTip},
    {Label, 8927, 0, "Definition in form: \"Menu text=helpfile.htm\"", nullptr, 0, 1, 0, 0, 8926, 0,
     nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, 0, 8927, 0, nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, zuIdCancel, 8927, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const CommandObject aboutTable[] = {
    {Frame, 799, 0, "", nullptr, NoBorder, 1, 0, 0, 0, 0, nullptr},
    {Icon, 800, 0, "Tavo", &aboutPicture, 0, 1, 799, 0, 0, 0, nullptr},
    {Label, 801, 0, "Tavo - 2.00-b2/03Mar03", nullptr, 0, 1, 0, 799, 0, 0, nullptr},
    {Label, 802, 0, "An IDE for C, C++ and Java on Linux", nullptr, 0, 1, 0, 799, 801, 0, nullptr},
    {Label, 810, 0, "The Tavo for GNU gcc, Borland BCC, Sun Java.", nullptr, 0, 1, 0, 0, 799, 0,
     nullptr},
    {Label, 820, 0, "This software comes with absolutely NO WARRANTY!", nullptr, 0, 1, 0, 0, 810, 0,
     nullptr},
    {Label, 830, 0, "Tavo and its library Zu are free software:", nullptr, 0, 1, 0, 0, 820, 0,
     nullptr},
    {Label, 831, 0, "you may copy and give them away, as they are", nullptr, 0, 1, 0, 0, 830, 0,
     nullptr},
    {Label, 832, 0, "or changed, in source or built form, as long", nullptr, 0, 1, 0, 0, 831, 0,
     nullptr},
    {Label, 833, 0, "as this notice goes with every copy. No fee", nullptr, 0, 1, 0, 0, 832, 0,
     nullptr},
    {Label, 834, 0, "may be asked for the program itself, only for", nullptr, 0, 1, 0, 0, 833, 0,
     nullptr},
    {Label, 835, 0, "the media or the service that carries it.", nullptr, 0, 1, 0, 0, 834, 0,
     nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, 835, 835, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

namespace {

// The value the dialog left in an item, or `old` when it has none.
int ValueOf(const zuDialogValues& v, int id, int old) {
    // Looked up with find because v is const. An entry holding 0 is an answer like another and is
    // returned; the old value serves just for a missing one.
    auto it = v.values.find(id);
    return it == v.values.end() ? old : it->second;
}

// The counterpart of ValueOf for text fields. A field the user has emptied gives the empty text,
// not the old one, so a setting can be cleared.
std::string TextOf(const zuDialogValues& v, int id, const std::string& old) {
    auto it = v.texts.find(id);
    return it == v.texts.end() ? old : it->second;
}

// The index of the checked radio button among count buttons from first; -1 when none is.
int CheckedRadio(const zuDialogValues& v, int first, int count) {
    // A button without an entry counts as unchecked. The search stops at the first one that is
    // set, so the lowest would win if several were.
    for (int k = 0; k < count; ++k)
        if (ValueOf(v, first + k, 0)) return k;
    return -1;
}

// Writes an entry for every button of the group, not just the checked one, so no other button of
// it stays set. A checked index outside 0..count-1 would leave the whole group clear; the callers
// map odd values to 0 first.
void CheckRadio(zuDialogValues& v, int first, int count, int checked) {
    for (int k = 0; k < count; ++k)
        v.values[first + k] = k == checked ? 1 : 0;
}

// Values goes in with what the fields show at first and comes back with what the user left there.
// The result is true for the OK ids alone; on false the callers return without storing anything.
bool Show(const char* title, const CommandObject* table, zuDialogValues& values,
          const char* message) {
    int id = zuTheDialogHost().ShowDialog(title, table, values, message);
    return id == zuIdOk || id == zuIdOk1;
}

// Puts the preferences into the form the dialog takes; StoreEditor is the way back. A new setting
// needs a line in both, and a row in editorPrefsTable.
void FillEditor(const tavoPrefs& p, zuDialogValues& v) {
    v.values[edAutoSave] = p.autoSaveMinutes;
    v.values[edTabs] = p.tabSpacing;
    v.values[edBraces] = p.braceIndent;
    v.values[edWrap] = p.textWrap;
    v.values[edRows] = p.defaultRows;
    v.values[edCols] = p.defaultCols;
    // An emulation outside 1..3 shows as Standard, so one button is checked whatever the
    // preferences hold. A stored 3 checks the Emacs button although the user cannot choose it, and
    // OK then keeps the 3.
    CheckRadio(v, edStandard, 4, p.emulation >= 1 && p.emulation <= 3 ? p.emulation : 0);
    // Stored types count from 1 and buttons from 0: type 3 checks button 2, CR/LF. Any value other
    // than 2 and 3 checks Native, and OK then stores it as 1.
    CheckRadio(v, edNative, 3, p.eolType == 2 || p.eolType == 3 ? p.eolType - 1 : 0);
    v.values[edBackup] = p.makeBackup ? 1 : 0;
    v.values[edAutoIndent] = p.autoIndent ? 1 : 0;
    v.values[edScheme] = p.colorScheme;
}

// Reads the fields back over p. Each old value is passed as the fallback, so a setting for which
// the dialog returned nothing stays as it was.
void StoreEditor(const zuDialogValues& v, tavoPrefs& p) {
    p.tabSpacing = ValueOf(v, edTabs, p.tabSpacing);
    p.textWrap = ValueOf(v, edWrap, p.textWrap);
    p.braceIndent = ValueOf(v, edBraces, p.braceIndent);
    // A window needs a row and a column: 0 counts as 1, as the preferences file reads it.
    p.defaultRows = std::max(1, ValueOf(v, edRows, p.defaultRows));
    p.defaultCols = std::max(1, ValueOf(v, edCols, p.defaultCols));
    p.autoSaveMinutes = ValueOf(v, edAutoSave, p.autoSaveMinutes);
    // Reduced to 0 or 1, whatever non-zero number stood for "on" in the dialog or in the old
    // preference.
    p.makeBackup = ValueOf(v, edBackup, p.makeBackup) ? 1 : 0;
    p.autoIndent = ValueOf(v, edAutoIndent, p.autoIndent) ? 1 : 0;
    p.colorScheme = ValueOf(v, edScheme, p.colorScheme);
    // CheckedRadio gives -1 when no button is set, and max turns that into 0, Standard.
    p.emulation = std::max(0, CheckedRadio(v, edStandard, 4));
    // Here the -1 is skipped instead, so eolType keeps its old value. Otherwise the button number
    // goes back to a type: button 1, LF Only, is stored as 2.
    if (int eol = CheckedRadio(v, edNative, 3); eol >= 0) p.eolType = eol + 1;
}

// The three compiler codes by radio button.
constexpr int compilerCodes[3] = {1, 2, 4};

// The counterpart of StoreTavo: the same fields, with the same ids, in the other direction.
void FillTavo(const tavoPrefs& p, zuDialogValues& v) {
    v.texts[tvHelpPath] = p.helpPath;
    v.texts[tvJavaPath] = p.javaPath;
    v.texts[tvShell] = p.shellProgram;
    v.texts[tvDebugger] = p.debuggerProgram;
    v.texts[tvMake] = p.makeProgram;
    v.texts[tvCtags] = p.ctagsDefault;
    v.texts[tvCcPath] = p.ccPath;
    v.values[tvCtagsAuto] = p.ctagsAuto ? 1 : 0;
    v.values[tvReopen] = p.reopenFiles ? 1 : 0;
    v.values[tvTile] = p.tileSize;
    // Maps the compiler code back to its button: 2 to Cygwin, 4 to Borland, and 1 or anything else
    // to MinGW. It has to agree with compilerCodes, which StoreTavo uses for the opposite step.
    CheckRadio(v, tvMinGW, 3, p.compiler == 2 ? 1 : p.compiler == 4 ? 2 : 0);
}

// A path text from its field; one longer than a path may be keeps the old text, and the user is
// told, since cutting it would store a different path.
std::string PathOf(const zuDialogValues& v, int id, const std::string& old, const char* what) {
    std::string text = TextOf(v, id, old);
    // A text of exactly maxText characters is still accepted. The notice below spells the number
    // out, so a change of the limit has to be made there too.
    if (text.size() <= tavoPrefs::maxText) return text;
    std::string notice = std::string(what) + " is longer than 261 characters; it was not changed.";
    zuTheDialogHost().Notice("Notice", notice.c_str());
    // With the old text returned, the caller's assignment changes nothing, and the remaining
    // fields are still stored.
    return old;
}

// Stores the fields and notes in change what the caller has to act on. The comparisons need the
// old values, so they are made here, before the assignments, and not afterwards in
// TavoPreferencesDialog.
void StoreTavo(const zuDialogValues& v, tavoPrefs& p, PrefsChange& change) {
    p.helpPath = PathOf(v, tvHelpPath, p.helpPath, "The help file path");
    p.javaPath = PathOf(v, tvJavaPath, p.javaPath, "The Java path");
    p.shellProgram = PathOf(v, tvShell, p.shellProgram, "The OS shell");
    p.debuggerProgram = PathOf(v, tvDebugger, p.debuggerProgram, "The debugger");
    p.makeProgram = PathOf(v, tvMake, p.makeProgram, "The make program");
    p.ctagsDefault = PathOf(v, tvCtags, p.ctagsDefault, "The ctags arguments");
    p.ctagsAuto = ValueOf(v, tvCtagsAuto, p.ctagsAuto) ? 1 : 0;
    p.reopenFiles = ValueOf(v, tvReopen, p.reopenFiles) ? 1 : 0;
    int tile = ValueOf(v, tvTile, p.tileSize);
    // Compared before p.tileSize is overwritten; the other way round the two would be equal each
    // time.
    change.tileSize = tile != p.tileSize;
    p.tileSize = tile;
    // Held in a local so that it can be compared with the old root. If the text was too long,
    // PathOf has returned the old one, and no rebuild is asked for.
    std::string root = PathOf(v, tvCcPath, p.ccPath, "The compiler root");
    if (root != p.ccPath) {
        change.compilerPath = true;
        zuTheDialogHost().Notice("Notice", "Note: You have changed the compiler path.\nPlease "
                                           "rebuild your Makefiles (Project->Rebuild Makefile).");
    }
    p.ccPath = root;
    int radio = CheckedRadio(v, tvMinGW, 3);
    // With no button checked the code is 1, the same as for MinGW. Codes are not button numbers:
    // button 2, Borland, is stored as 4.
    p.compiler = radio < 0 ? 1 : compilerCodes[radio];
}

// A dialog of definitions, a field each, the field of definition n at firstField + 2n.
struct Definitions {
    // What EditDefinitions needs to serve both the tool and the help definitions: the dialog's
    // texts, its table, where its fields lie and how tavoPrefs is reached.
    const char* title;
    const CommandObject* table;
    const char* message;
    // The table must have a text field at firstField + 2n for each n below count; the last one for
    // the help files is 8908 + 18 = 8926.
    int firstField;
    int count;
    // Pointers to member functions, called on the prefs object as (prefs.*d.get)(n), with n
    // counted from 0.
    const std::string& (tavoPrefs::*get)(int) const;
    // The text passed in is a temporary that ends with the call, so a setter has to copy what it
    // keeps and must not hold on to the view.
    void (tavoPrefs::*set)(int, std::string_view);
};

// Shows each definition in its field; OK stores every field back, and `menus` tells whether
// one of them changed.
PrefsChange EditDefinitions(tavoPrefs& prefs, const Definitions& d) {
    zuDialogValues values;
    for (int n = 0; n < d.count; ++n)
        values.texts[d.firstField + 2 * n] = (prefs.*d.get)(n);
    PrefsChange change;
    // On Cancel the change goes back as it was made, with ok not set, and prefs has not been
    // touched.
    if (!Show(d.title, d.table, values, d.message)) return change;
    change.ok = true;
    for (int n = 0; n < d.count; ++n) {
        // A copy, since get returns a reference: if that refers to the stored text, it would show
        // the new one after the set, and the comparison below would find no difference.
        std::string before = (prefs.*d.get)(n);
        (prefs.*d.set)(n, TextOf(values, d.firstField + 2 * n, before));
        // Compares what get returns after the set, not what was typed, so a text that leaves the
        // stored definition the same does not count. Once true, menus stays true for the rest of
        // the loop, while the set above still runs for every definition.
        change.menus = change.menus || (prefs.*d.get)(n) != before;
    }
    return change;
}

} // namespace

// Prefs is changed on OK alone. The result tells the caller which groups of settings differ, so
// that it can limit what it updates.
PrefsChange EditorPreferencesDialog(tavoPrefs& prefs) {
    zuDialogValues values;
    FillEditor(prefs, values);
    PrefsChange change;
    if (!Show("Editor Preferences", editorPrefsTable, values, "Set Editor Preferences"))
        return change;
    // A copy of all the preferences, taken before StoreEditor overwrites them, so that the flags
    // below compare old with new and not with what was typed.
    tavoPrefs before = prefs;
    StoreEditor(values, prefs);
    change.ok = true;
    // Just these four count as a change of look. New rows, columns, emulation, end of line, backup
    // or autoindent settings are stored too, but do not set a flag.
    change.editorLook =
        prefs.tabSpacing != before.tabSpacing || prefs.textWrap != before.textWrap ||
        prefs.braceIndent != before.braceIndent || prefs.colorScheme != before.colorScheme;
    change.autoSave = prefs.autoSaveMinutes != before.autoSaveMinutes;
    return change;
}

PrefsChange TavoPreferencesDialog(tavoPrefs& prefs) {
    zuDialogValues values;
    FillTavo(prefs, values);
    PrefsChange change;
    if (!Show("Tavo Preferences", tavoPrefsTable, values, "Set Tavo Preferences")) return change;
    change.ok = true;
    // Passes change along, because StoreTavo sets the tile and compiler path flags itself while it
    // still has the old values.
    StoreTavo(values, prefs, change);
    return change;
}

// All the work is in EditDefinitions; menus in the result is set when a tool definition differs
// from before.
PrefsChange ToolDefinitionsDialog(tavoPrefs& prefs) {
    return EditDefinitions(prefs, {"Tool Command Definitions", toolsTable, "Edit Tool Definitions",
                                   firstToolField, tavoPrefs::toolCount, &tavoPrefs::GetTool,
                                   &tavoPrefs::SetTool});
}

PrefsChange HelpDefinitionsDialog(tavoPrefs& prefs) {
    return EditDefinitions(prefs, {"Help File Definitions", helpTable, "Edit Help File Names",
                                   firstHelpField, tavoPrefs::helpCount, &tavoPrefs::GetHelpEntry,
                                   &tavoPrefs::SetHelpEntry});
}

// There is nothing to fill in or read back: values is there because ShowDialog needs it, and the
// returned id is ignored since OK is the only button.
void AboutDialog() {
    zuDialogValues values;
    zuTheDialogHost().ShowDialog("About the Tavo...", aboutTable, values, "");
}

// The font is kept in the preferences as text. The dialog works on a local zuFont, so a cancelled
// choice leaves prefs.fontText alone.
PrefsChange EditorFontDialog(tavoPrefs& prefs, plat::Window owner) {
    zuFont font(1, 10);
    // An empty text means that no font has been stored, and the dialog then starts from the one
    // constructed above.
    if (!prefs.fontText.empty()) font.FromText(prefs.fontText);
    PrefsChange change;
    if (!zuFontDialog(owner).SelectFont(font, "Select Font", 1)) return change;
    change.ok = true;
    std::string text = font.ToText();
    // Compares the text forms, before fontText is overwritten. Choosing the font already stored is
    // therefore ok without font being set, provided it gives the same text again.
    change.font = text != prefs.fontText;
    prefs.fontText = text;
    return change;
}
