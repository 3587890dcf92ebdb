// The Java project editor's table, its switch buttons, and the check and taking of its fields.
#include "project/JavaProjectDialog.h"

#include <iterator>
#include <vector>

using namespace CmdKind;
using namespace CmdAttr;

namespace {

// Builds the Java project editor from tables and runs it on a copy of the project. Table() joins
// the rows of the tabs and first two pages, one generated page per tool, and the closing buttons.
// The constructor fills the items from the copy, Act answers the switch buttons, Acceptable checks
// the fields, and ShowModal runs the editor and reports whether anything was taken. The tool pages
// share one layout: an item's id is its page's id plus a fixed offset, and Act subtracts the
// page's id again to recognise the button.
constexpr int page = NoBorder;
constexpr int listRows = SizeRows | NoSpace; // `size` rows, at least `value` units wide
// Goes into the value column of the List rows, where listRows makes it a least width.
constexpr int listWidth = 124;
constexpr int buttons = 26; // the width of the button columns

// Each of these is both a page's id and the base for the items on it: C + jdTool is the compiler's
// name field, I + jdTool the interpreter's.
constexpr int C = jdCompilerPage, I = jdInterpreterPage, D = jdDebuggerPage;

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
// The tabs and the pages of the main files and the folders; the tool pages follow them.
const CommandObject firstRows[] = {
    {Frame, jdOuterFrame, 0, "", nullptr, NoBorder | NoSpace, 1, 0, 0, 0, 0, nullptr},
    {ToggleButton, jdMainTab, 1, "    Main   ", nullptr, 0, 1, jdOuterFrame, 0, 0, 0,
     "Set main files, paths"},
    {ToggleButton, jdFilesTab, 0, "   Files   ", nullptr, 0, 1, jdOuterFrame, jdMainTab, 0, 0,
     "Set Source Files"},
    {ToggleButton, jdCompilerTab, 0, "  Compiler ", nullptr, 0, 1, jdOuterFrame, jdFilesTab, 0, 0,
     "Java Compiler and switches"},
    {ToggleButton, jdInterpreterTab, 0, "Interpreter", nullptr, 0, 1, jdOuterFrame, jdCompilerTab,
     0, 0, "Java Interpreter and switches"},
    {ToggleButton, jdDebuggerTab, 0, "  Debugger ", nullptr, 0, 1, jdOuterFrame, jdInterpreterTab,
     0, 0, "Java debugger"},
    {Frame, jdPageFrame, 0, "", nullptr, 0, 1, jdOuterFrame, 0, jdMainTab, 0, nullptr},

    {ToggleFrame, jdMainPage, 1, "", nullptr, page, 1, jdPageFrame, 0, 0, 0, nullptr},
    {Label, jdTopLabel, 0, " Java App/Applet Name:   ", nullptr, 0, 1, jdMainPage, 0, 0, 0,
     nullptr},
    {TextIn, jdTopFile, 0, "", nullptr, Large, 1, jdMainPage, jdTopLabel, 0, 0,
     "Name of top level Java source file"},
    {Label, jdAppletLabel, 0, " Applet HTML source: ", nullptr, 0, 1, jdMainPage, 0, jdTopFile, 0,
     nullptr},
    {TextIn, jdAppletHtml, 0, "", nullptr, Large, 1, jdMainPage, jdTopLabel, jdTopFile, 0,
     "Applet HTML source"},
    {Label, jdClassPathLabel, 0, " CLASSPATH: ", nullptr, 0, 1, jdMainPage, 0, jdAppletHtml, 0,
     nullptr},
    {TextIn, jdClassPath, 0, "", nullptr, Large, 1, jdMainPage, jdTopLabel, jdAppletHtml, 0,
     "CLASSPATH"},

    {ToggleFrame, jdFilesPage, 0, "", nullptr, page, 1, jdPageFrame, 0, 0, 0, nullptr},
    {Label, jdSourceDirLabel, 0, " Source Directory: ", nullptr, 0, 1, jdFilesPage, 0, 0, 0,
     nullptr},
    {TextIn, jdSourceDir, 0, "", nullptr, Large, 1, jdFilesPage, jdSourceDirLabel, 0, 0,
     "Directory of Java Source Files"},
    {Label, jdClassDirLabel, 0, " Class Directory: ", nullptr, 0, 1, jdFilesPage, 0, jdSourceDir, 0,
     nullptr},
    {TextIn, jdClassDir, 0, "", nullptr, Large, 1, jdFilesPage, jdSourceDirLabel, jdSourceDir, 0,
     "Directory for generated Class Files"},
};

// The Cancel row is hidden: Esc and the close box reach it.
const CommandObject lastRows[] = {
    {Button, zuIdOk, zuIdOk, "   OK   ", nullptr, DefaultButton, 1, 0, 0, jdOuterFrame, 0,
     "Save project file"},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, Hidden, 1, 0, zuIdOk, jdOuterFrame, 0,
     nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// What tells the three tool pages apart: their texts.
struct ToolPage {
    // The page's id, to which AddToolPage adds the item offsets.
    int id;
    const char* toolLabel;
    const char* toolTip;
    const char* poolLabel;
    const char* poolTip;
    const char* inUseTip;
};

// The pages enter the table in this order, between firstRows and lastRows. The texts are literals,
// so the pointers kept in the table's rows stay valid for the whole run.
const ToolPage toolPages[] = {
    {C, " Java Compiler: ", "Name of Java Compiler", " Compiler Switch Pool",
     "Compiler switches available", "Use these switches for compiler"},
    {I, " Java Interpreter: ", "Name of Java Interpreter", " Interpreter Switch Pool",
     "Interpreter switches available", "Use these switches for intepreter"},
    {D, " Java Debugger: ", "Name of Java Debugger", " Debugger Switch Pool",
     "Debugger switches available", "Use these switches for debugger"},
};

// A tool page: the tool's name, its pool of switches with the buttons that edit it, and the
// switches in use, each item at its offset from the page's id.
void AddToolPage(std::vector<CommandObject>& rows, const ToolPage& t) {
    const int P = t.id;
    // Each neighbour named in rightOf or below stands higher in this list. The pool, its buttons
    // and the switches in use run from left to right: the buttons hang on the pool, and the list
    // in use hangs on the Add button. The array is local, but its rows are copied into the table
    // before it goes.
    const CommandObject items[] = {
        {ToggleFrame, P, 0, "", nullptr, page, 1, jdPageFrame, 0, 0, 0, nullptr},
        {Label, P + jdToolLabel, 0, t.toolLabel, nullptr, 0, 1, P, 0, 0, 0, nullptr},
        {TextIn, P + jdTool, 0, "", nullptr, Large, 1, P, P + jdToolLabel, 0, 0, t.toolTip},
        {Label, P + jdPoolLabel, 0, t.poolLabel, nullptr, 0, 1, P, 0, P + jdTool, 0, nullptr},
        {List, P + jdPool, listWidth, "", nullptr, listRows, 1, P, 0, P + jdPoolLabel, 12,
         t.poolTip},
        {Button, P + jdAddSwitch, 0, "Add", nullptr, 0, 1, P, P + jdPool, P + jdPoolLabel, buttons,
         "Add new switch to pool"},
        {Button, P + jdDelSwitch, 0, "Del", nullptr, 0, 1, P, P + jdPool, P + jdAddSwitch, buttons,
         "Delete selected switch"},
        {Button, P + jdEditSwitch, 0, "Edit", nullptr, 0, 1, P, P + jdPool, P + jdDelSwitch,
         buttons, "Edit selected item"},
        {Button, P + jdUseSwitch, 0, ">", nullptr, 0, 1, P, P + jdPool, P + jdEditSwitch, buttons,
         "Add to active switches"},
        {Label, P + jdInUseLabel, 0, " Use these switches ", nullptr, 0, 1, P, P + jdAddSwitch,
         P + jdTool, 0, nullptr},
        {List, P + jdInUse, listWidth, "", nullptr, listRows, 1, P, P + jdAddSwitch,
         P + jdInUseLabel, 12, t.inUseTip},
        {Button, P + jdDelInUse, 0, "Del", nullptr, 0, 1, P, P + jdInUse, P + jdInUseLabel, buttons,
         "Delete from active switches"},
    };
    rows.insert(rows.end(), std::begin(items), std::end(items));
}

// The whole table, made once.
const CommandObject* Table() {
    // The static is filled on the first call and never changed afterwards, so the pointer returned
    // below stays good for every later dialog.
    static const std::vector<CommandObject> rows = [] {
        std::vector<CommandObject> r(std::begin(firstRows), std::end(firstRows));
        for (const ToolPage& t : toolPages)
            AddToolPage(r, t);
        // These rows have to come last: callers get a bare pointer without a length, and the
        // EndOfTable row at the end of lastRows is what marks where the table stops.
        r.insert(r.end(), std::begin(lastRows), std::end(lastRows));
        return r;
    }();
    return rows.data();
}

// The fields OK checks and takes, in the order they are checked. The Java tools are started
// with every name quoted, so each text is a line for a command line.
const ProjectTextField<JavaProject, JavaText> textFields[] = {
    {jdTopFile, &JavaProject::topJavaFile, "Java App/Applet Name", jdMainTab, FieldUse::Line},
    {jdAppletHtml, &JavaProject::appletHtml, "Applet HTML source", jdMainTab, FieldUse::Line},
    {jdClassPath, &JavaProject::classPath, "CLASSPATH", jdMainTab, FieldUse::Line},
    {jdSourceDir, &JavaProject::sourceDir, "Source Directory", jdFilesTab, FieldUse::Line},
    {jdClassDir, &JavaProject::classDir, "Class Directory", jdFilesTab, FieldUse::Line},
    {C + jdTool, &JavaProject::compiler, "Java Compiler", jdCompilerTab, FieldUse::Line},
    {I + jdTool, &JavaProject::interpreter, "Java Interpreter", jdInterpreterTab, FieldUse::Line},
    {D + jdTool, &JavaProject::debugger, "Java Debugger", jdDebuggerTab, FieldUse::Line},
};

// The pools are project fields just like the lists in use, so each tool has two rows. This table
// and textFields go together to BuildFields, FieldsAcceptable and RunEditor; a new list needs a
// row here, or all three would pass it by.
const ProjectListField<JavaProject> listFields[] = {
    {C + jdPool, &JavaProject::compilerOptionsPool, "Compiler Switch Pool", jdCompilerTab,
     FieldUse::Line},
    {C + jdInUse, &JavaProject::compilerOptions, "Compiler switches in use", jdCompilerTab,
     FieldUse::Line},
    {I + jdPool, &JavaProject::interpreterOptionsPool, "Interpreter Switch Pool", jdInterpreterTab,
     FieldUse::Line},
    {I + jdInUse, &JavaProject::interpreterOptions, "Interpreter switches in use", jdInterpreterTab,
     FieldUse::Line},
    {D + jdPool, &JavaProject::debuggerOptionsPool, "Debugger Switch Pool", jdDebuggerTab,
     FieldUse::Line},
    {D + jdInUse, &JavaProject::debuggerOptions, "Debugger switches in use", jdDebuggerTab,
     FieldUse::Line},
};

} // namespace

// The base class gets the table and the pairing of each tab with its page. The main tab and main
// page are the ones whose rows start with value 1, so the two must stay a pair. BuildFields is
// called in the body because edit is a member and does not exist until the base class has been
// built.
JavaProjectDialog::JavaProjectDialog(JavaProject& project, plat::Window parent)
    : ProjectEditorDialog(parent, title, Table(),
                          {{jdMainTab, jdMainPage},
                           {jdFilesTab, jdFilesPage},
                           {jdCompilerTab, C},
                           {jdInterpreterTab, I},
                           {jdDebuggerTab, D}}),
      project(project), edit(project) {
    BuildFields(edit, textFields, listFields);
}

// Cuts a pool entry down to the switch by dropping the description from the first '(' on. In "-g
// (Full Debugging Info)" the parenthesis is at 3 with a blank before it, so the first 2 characters
// remain: "-g". An entry without '(' comes back whole.
std::string JavaProjectDialog::bareSwitch(const std::string& entry) {
    size_t paren = entry.find('(');
    if (paren == std::string::npos) return entry;
    // Only one blank before the parenthesis is dropped. The paren > 0 test comes first so that an
    // entry starting with '(' does not read in front of the text; such an entry gives an empty
    // string.
    return entry.substr(0, paren > 0 && entry[paren - 1] == ' ' ? paren - 1 : paren);
}

void JavaProjectDialog::Act(int id, int) {
    for (int tool : {C, I, D}) {
        int pool = tool + jdPool, inUse = tool + jdInUse;
        switch (id - tool) {
        case jdAddSwitch:
            AddByPrompt(pool, "Enter new switch (description in parens):", 100);
            return;
        case jdDelSwitch:
            return DeleteSelected(pool);
        case jdEditSwitch:
            return EditSelected(pool, "Edit switch", 100);
        case jdUseSwitch:
            // The pool keeps the description for the reader, while bareSwitch is handed along so
            // that the list in use gets "-nowarn" and not "-nowarn (No warnings)".
            // JavaProject::debuggerCommand joins the entries in use as they stand, so a
            // description left on would end up in the command.
            return UseSelected(pool, inUse, bareSwitch);
        case jdDelInUse:
            return DeleteSelected(inUse);
        default:
            break;
        }
    }
}

bool JavaProjectDialog::Acceptable() {
    // Only what no command line can hold and texts over the field's size are refused.
    FieldRules rules;
    rules.destination = "a command line";
    // JavaText has 256 bytes including its NUL, so the limit is 255 characters. Checking here
    // matters because assigning a longer text to a FixedText cuts it without any notice.
    rules.limit = JavaText::limit;
    return FieldsAcceptable(edit, textFields, listFields, rules);
}

// Returns whether OK closed the editor, and separately through changed whether the project was
// altered; OK with nothing edited is true with *changed false. The pointer may be null. Otherwise
// it is written on Cancel as well, so the caller need not set it beforehand.
bool JavaProjectDialog::ShowModal(bool* changed) {
    bool taken = false;
    bool ok = RunEditor(title, edit, project, textFields, listFields, taken);
    if (changed) *changed = taken;
    return ok;
}

// The dialog and its copy of the project live only for this call, so edits that were not taken
// vanish with them. A null changed is allowed, as it is passed straight to ShowModal.
bool EditJavaProject(JavaProject& project, plat::Window owner, bool* changed) {
    JavaProjectDialog dialog(project, owner);
    return dialog.ShowModal(changed);
}
