// The Java project editor's table, its switch buttons, and the check and taking of its fields.
#include "project/JavaProjectDialog.h"

#include "project/ProjectFieldRules.h"

using namespace CmdKind;
using namespace CmdAttr;

namespace {

constexpr int page = NoBorder;
constexpr int listRows = SizeRows | NoSpace; // `size` rows, at least `value` units wide
constexpr int listWidth = 124;
constexpr int buttons = 26; // the width of the button columns

constexpr int C = jdCompilerPage, I = jdInterpreterPage, D = jdDebuggerPage;

} // namespace

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
// The three tool pages have the same rows at the same offsets from their page ids. The Cancel
// row is hidden: Esc and the close box reach it.
const CommandObject JavaProjectDialog::table[] = {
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

    {ToggleFrame, C, 0, "", nullptr, page, 1, jdPageFrame, 0, 0, 0, nullptr},
    {Label, C + jdToolLabel, 0, " Java Compiler: ", nullptr, 0, 1, C, 0, 0, 0, nullptr},
    {TextIn, C + jdTool, 0, "", nullptr, Large, 1, C, C + jdToolLabel, 0, 0,
     "Name of Java Compiler"},
    {Label, C + jdPoolLabel, 0, " Compiler Switch Pool", nullptr, 0, 1, C, 0, C + jdTool, 0,
     nullptr},
    {List, C + jdPool, listWidth, "", nullptr, listRows, 1, C, 0, C + jdPoolLabel, 12,
     "Compiler switches available"},
    {Button, C + jdAddSwitch, 0, "Add", nullptr, 0, 1, C, C + jdPool, C + jdPoolLabel, buttons,
     "Add new switch to pool"},
    {Button, C + jdDelSwitch, 0, "Del", nullptr, 0, 1, C, C + jdPool, C + jdAddSwitch, buttons,
     "Delete selected switch"},
    {Button, C + jdEditSwitch, 0, "Edit", nullptr, 0, 1, C, C + jdPool, C + jdDelSwitch, buttons,
     "Edit selected item"},
    {Button, C + jdUseSwitch, 0, ">", nullptr, 0, 1, C, C + jdPool, C + jdEditSwitch, buttons,
     "Add to active switches"},
    {Label, C + jdInUseLabel, 0, " Use these switches ", nullptr, 0, 1, C, C + jdAddSwitch,
     C + jdTool, 0, nullptr},
    {List, C + jdInUse, listWidth, "", nullptr, listRows, 1, C, C + jdAddSwitch, C + jdInUseLabel,
     12, "Use these switches for compiler"},
    {Button, C + jdDelInUse, 0, "Del", nullptr, 0, 1, C, C + jdInUse, C + jdInUseLabel, buttons,
     "Delete from active switches"},

    {ToggleFrame, I, 0, "", nullptr, page, 1, jdPageFrame, 0, 0, 0, nullptr},
    {Label, I + jdToolLabel, 0, " Java Interpreter: ", nullptr, 0, 1, I, 0, 0, 0, nullptr},
    {TextIn, I + jdTool, 0, "", nullptr, Large, 1, I, I + jdToolLabel, 0, 0,
     "Name of Java Interpreter"},
    {Label, I + jdPoolLabel, 0, " Interpreter Switch Pool", nullptr, 0, 1, I, 0, I + jdTool, 0,
     nullptr},
    {List, I + jdPool, listWidth, "", nullptr, listRows, 1, I, 0, I + jdPoolLabel, 12,
     "Interpreter switches available"},
    {Button, I + jdAddSwitch, 0, "Add", nullptr, 0, 1, I, I + jdPool, I + jdPoolLabel, buttons,
     "Add new switch to pool"},
    {Button, I + jdDelSwitch, 0, "Del", nullptr, 0, 1, I, I + jdPool, I + jdAddSwitch, buttons,
     "Delete selected switch"},
    {Button, I + jdEditSwitch, 0, "Edit", nullptr, 0, 1, I, I + jdPool, I + jdDelSwitch, buttons,
     "Edit selected item"},
    {Button, I + jdUseSwitch, 0, ">", nullptr, 0, 1, I, I + jdPool, I + jdEditSwitch, buttons,
     "Add to active switches"},
    {Label, I + jdInUseLabel, 0, " Use these switches ", nullptr, 0, 1, I, I + jdAddSwitch,
     I + jdTool, 0, nullptr},
    {List, I + jdInUse, listWidth, "", nullptr, listRows, 1, I, I + jdAddSwitch, I + jdInUseLabel,
     12, "Use these switches for intepreter"},
    {Button, I + jdDelInUse, 0, "Del", nullptr, 0, 1, I, I + jdInUse, I + jdInUseLabel, buttons,
     "Delete from active switches"},

    {ToggleFrame, D, 0, "", nullptr, page, 1, jdPageFrame, 0, 0, 0, nullptr},
    {Label, D + jdToolLabel, 0, " Java Debugger: ", nullptr, 0, 1, D, 0, 0, 0, nullptr},
    {TextIn, D + jdTool, 0, "", nullptr, Large, 1, D, D + jdToolLabel, 0, 0,
     "Name of Java Debugger"},
    {Label, D + jdPoolLabel, 0, " Debugger Switch Pool", nullptr, 0, 1, D, 0, D + jdTool, 0,
     nullptr},
    {List, D + jdPool, listWidth, "", nullptr, listRows, 1, D, 0, D + jdPoolLabel, 12,
     "Debugger switches available"},
    {Button, D + jdAddSwitch, 0, "Add", nullptr, 0, 1, D, D + jdPool, D + jdPoolLabel, buttons,
     "Add new switch to pool"},
    {Button, D + jdDelSwitch, 0, "Del", nullptr, 0, 1, D, D + jdPool, D + jdAddSwitch, buttons,
     "Delete selected switch"},
    {Button, D + jdEditSwitch, 0, "Edit", nullptr, 0, 1, D, D + jdPool, D + jdDelSwitch, buttons,
     "Edit selected item"},
    {Button, D + jdUseSwitch, 0, ">", nullptr, 0, 1, D, D + jdPool, D + jdEditSwitch, buttons,
     "Add to active switches"},
    {Label, D + jdInUseLabel, 0, " Use these switches ", nullptr, 0, 1, D, D + jdAddSwitch,
     D + jdTool, 0, nullptr},
    {List, D + jdInUse, listWidth, "", nullptr, listRows, 1, D, D + jdAddSwitch, D + jdInUseLabel,
     12, "Use these switches for debugger"},
    {Button, D + jdDelInUse, 0, "Del", nullptr, 0, 1, D, D + jdInUse, D + jdInUseLabel, buttons,
     "Delete from active switches"},

    {Button, zuIdOk, zuIdOk, "   OK   ", nullptr, DefaultButton, 1, 0, 0, jdOuterFrame, 0,
     "Save project file"},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, Hidden, 1, 0, zuIdOk, jdOuterFrame, 0,
     nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

namespace {

struct TextField {
    int id;
    JavaText JavaProject::*field;
    const char* name;
    int tab;
};

const TextField textFields[] = {
    {jdTopFile, &JavaProject::topJavaFile, "Java App/Applet Name", jdMainTab},
    {jdAppletHtml, &JavaProject::appletHtml, "Applet HTML source", jdMainTab},
    {jdClassPath, &JavaProject::classPath, "CLASSPATH", jdMainTab},
    {jdSourceDir, &JavaProject::sourceDir, "Source Directory", jdFilesTab},
    {jdClassDir, &JavaProject::classDir, "Class Directory", jdFilesTab},
    {C + jdTool, &JavaProject::compiler, "Java Compiler", jdCompilerTab},
    {I + jdTool, &JavaProject::interpreter, "Java Interpreter", jdInterpreterTab},
    {D + jdTool, &JavaProject::debugger, "Java Debugger", jdDebuggerTab},
};

struct ListField {
    int id;
    StringSlots JavaProject::*list;
    const char* name;
    int tab;
};

const ListField listFields[] = {
    {C + jdPool, &JavaProject::compilerOptionsPool, "Compiler Switch Pool", jdCompilerTab},
    {C + jdInUse, &JavaProject::compilerOptions, "Compiler switches in use", jdCompilerTab},
    {I + jdPool, &JavaProject::interpreterOptionsPool, "Interpreter Switch Pool", jdInterpreterTab},
    {I + jdInUse, &JavaProject::interpreterOptions, "Interpreter switches in use",
     jdInterpreterTab},
    {D + jdPool, &JavaProject::debuggerOptionsPool, "Debugger Switch Pool", jdDebuggerTab},
    {D + jdInUse, &JavaProject::debuggerOptions, "Debugger switches in use", jdDebuggerTab},
};

bool sameSettings(const JavaProject& a, const JavaProject& b) {
    for (const TextField& f : textFields)
        if (!(a.*f.field == b.*f.field)) return false;
    for (const ListField& f : listFields)
        if (!(a.*f.list == b.*f.list)) return false;
    return true;
}

void takeSettings(const JavaProject& from, JavaProject& to) {
    for (const TextField& f : textFields)
        to.*f.field = from.*f.field;
    for (const ListField& f : listFields)
        to.*f.list = from.*f.list;
}

} // namespace

JavaProjectDialog::JavaProjectDialog(JavaProject& project, plat::Window parent)
    : ProjectEditorDialog(parent, title, table,
                          {{jdMainTab, jdMainPage},
                           {jdFilesTab, jdFilesPage},
                           {jdCompilerTab, C},
                           {jdInterpreterTab, I},
                           {jdDebuggerTab, D}}),
      project(project), edit(project) {
    for (const ListField& f : listFields)
        BindList(f.id, edit.*f.list);
    BuildItems();
    for (const TextField& f : textFields)
        SetText(f.id, (edit.*f.field).str());
}

std::string JavaProjectDialog::bareSwitch(const std::string& entry) {
    size_t paren = entry.find('(');
    if (paren == std::string::npos) return entry;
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
            return UseSelected(pool, inUse, bareSwitch);
        case jdDelInUse:
            return DeleteSelected(inUse);
        default:
            break;
        }
    }
}

bool JavaProjectDialog::Acceptable() {
    // The Java tools are started with every name quoted, so only what no line can hold and
    // texts over the field's size are refused.
    FieldRules rules;
    rules.destination = "a command line";
    rules.limit = JavaText::limit;
    for (const TextField& f : textFields) {
        std::string bad = rules.fieldProblem(f.name, Text(f.id), FieldUse::Line);
        if (!bad.empty()) {
            Refuse(f.tab, bad);
            return false;
        }
    }
    for (const ListField& f : listFields) {
        for (const std::string& entry : (edit.*f.list).items()) {
            std::string bad = rules.entryProblem(f.name, entry, FieldUse::Line);
            if (!bad.empty()) {
                Refuse(f.tab, bad);
                return false;
            }
        }
    }
    return true;
}

void JavaProjectDialog::TakeTexts() {
    for (const TextField& f : textFields)
        edit.*f.field = Text(f.id);
}

bool JavaProjectDialog::ShowModal(bool* changed) {
    if (changed) *changed = false;
    if (!Run(title)) return false;
    TakeTexts();
    if (sameSettings(edit, project)) return true;
    takeSettings(edit, project);
    if (changed) *changed = true;
    return true;
}

bool EditJavaProject(JavaProject& project, plat::Window owner, bool* changed) {
    JavaProjectDialog dialog(project, owner);
    return dialog.ShowModal(changed);
}
