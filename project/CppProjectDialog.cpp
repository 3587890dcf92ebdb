// The C/C++ project editor's table, its list buttons, and the check and taking of its fields.
#include "project/CppProjectDialog.h"

#include <algorithm>
#include <filesystem>

#include "project/ProjectPaths.h"
#include "zu/dialog/zuStdDialogs.h"

using namespace CmdKind;
using namespace CmdAttr;

namespace {

// The attribute of all the tab pages. They are placed at the same spot in pdPageFrame, none beside
// or below another, and just the Names page starts with value 1, matching the Names tab.
constexpr int page = NoBorder;
// Given to every text field in the table, so that the fields of a page look alike.
constexpr int wide = Large;
constexpr int listRows = SizeRows | NoSpace; // a list of `size` rows, `value` units wide at least
// Used by every list except the source files, which ask for 180 because their entries carry
// relative folders and take the whole page.
constexpr int listWidth = 120;
// The widths of the button columns, so that each column lines up.
constexpr int filesButtons = 46, listButtons = 34, libraryButtons = 70, defineButtons = 26;

} // namespace

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
// A frame placed beside another comes after the other's last item, so that it is placed by the
// other's final size. The Cancel row is hidden: Esc and the close box reach it.
const CommandObject projectDialog::table[] = {
    {Frame, pdOuterFrame, 0, "", nullptr, NoBorder | NoSpace, 1, 0, 0, 0, 0, nullptr},
    {ToggleButton, pdNamesTab, 1, "Names", nullptr, 0, 1, pdOuterFrame, 0, 0, 0,
     "Set Names and Flags"},
    {ToggleButton, pdFilesTab, 0, "Files", nullptr, 0, 1, pdOuterFrame, pdNamesTab, 0, 0,
     "Set Source Files"},
    {ToggleButton, pdPathsTab, 0, "Paths", nullptr, 0, 1, pdOuterFrame, pdFilesTab, 0, 0,
     "Set various paths"},
    {ToggleButton, pdLibrariesTab, 0, "Libraries", nullptr, 0, 1, pdOuterFrame, pdPathsTab, 0, 0,
     "Set Libraries"},
    {ToggleButton, pdDefinesTab, 0, "Defines", nullptr, 0, 1, pdOuterFrame, pdLibrariesTab, 0, 0,
     "Set Defines"},
    {ToggleButton, pdAdvancedTab, 0, "Advanced", nullptr, 0, 1, pdOuterFrame, pdDefinesTab, 0, 0,
     "Advanced Makefile and Project Options"},
    {Frame, pdPageFrame, 0, "", nullptr, 0, 1, pdOuterFrame, 0, pdNamesTab, 0, nullptr},

    {ToggleFrame, pdNamesPage, 1, "", nullptr, page, 1, pdPageFrame, 0, 0, 0, nullptr},
    {Label, pdTargetLabel, 0, " Target File Name:   ", nullptr, 0, 1, pdNamesPage, 0, 0, 0,
     nullptr},
    {TextIn, pdTarget, 0, "", nullptr, wide, 1, pdNamesPage, pdTargetLabel, 0, 0,
     "Name of executable file"},
    {Label, pdMakefileLabel, 0, " Makefile Name:", nullptr, 0, 1, pdNamesPage, 0, pdTarget, 0,
     nullptr},
    {TextIn, pdMakefile, 0, "", nullptr, wide, 1, pdNamesPage, pdTargetLabel, pdTarget, 0,
     "Name of makefile"},
    {Label, pdCompilerLabel, 0, " Compiler: ", nullptr, 0, 1, pdNamesPage, 0, pdMakefile, 0,
     nullptr},
    {TextIn, pdCompiler, 0, "", nullptr, wide, 1, pdNamesPage, pdTargetLabel, pdMakefile, 0,
     "Compiler name"},
    {Label, pdCFlagsLabel, 0, " Compiler Flags: ", nullptr, 0, 1, pdNamesPage, 0, pdCompiler, 0,
     nullptr},
    {TextIn, pdCFlags, 0, "", nullptr, wide, 1, pdNamesPage, pdTargetLabel, pdCompiler, 0,
     "Compiler flags"},
    {Label, pdLinkerFlagsLabel, 0, " Linker Flags: ", nullptr, 0, 1, pdNamesPage, 0, pdCFlags, 0,
     nullptr},
    {TextIn, pdLinkerFlags, 0, "", nullptr, wide, 1, pdNamesPage, pdTargetLabel, pdCFlags, 0,
     "Linker flags"},
    {Label, pdHomeZuLabel, 0, " HOMEZU: ", nullptr, 0, 1, pdNamesPage, 0, pdLinkerFlags, 0,
     nullptr},
    {TextIn, pdHomeZu, 0, "", nullptr, wide, 1, pdNamesPage, pdTargetLabel, pdLinkerFlags, 0,
     "HOMEZU"},

    {ToggleFrame, pdFilesPage, 0, "", nullptr, page, 1, pdPageFrame, 0, 0, 0, nullptr},
    {Label, pdSourcesLabel, 0, " Source Files:", nullptr, 0, 1, pdFilesPage, 0, 0, 0, nullptr},
    {List, pdSources, 180, "", nullptr, listRows, 1, pdFilesPage, 0, pdSourcesLabel, 13,
     "List of source Files"},
    {Button, pdAddCpp, 0, "Add *.cpp", nullptr, 0, 1, pdFilesPage, pdSources, pdSourcesLabel,
     filesButtons, "Add all source files with .cpp extension"},
    {Button, pdAddC, 0, "Add *.c  ", nullptr, 0, 1, pdFilesPage, pdSources, pdAddCpp, filesButtons,
     "Add all source files with .c extension"},
    {Button, pdAddSource, 0, "Add", nullptr, 0, 1, pdFilesPage, pdSources, pdAddC, filesButtons,
     "Add source file with File Dialog"},
    {Button, pdDelSource, 0, "Del", nullptr, 0, 1, pdFilesPage, pdSources, pdAddSource,
     filesButtons, "Delete selected file"},
    {Button, pdEditSource, 0, "Edit", nullptr, 0, 1, pdFilesPage, pdSources, pdDelSource,
     filesButtons, "Edit selected file"},

    {ToggleFrame, pdPathsPage, 0, "", nullptr, page, 1, pdPageFrame, 0, 0, 0, nullptr},
    {Label, pdObjLabel, 0, " Obj path: ", nullptr, 0, 1, pdPathsPage, 0, 0, 0, nullptr},
    {TextIn, pdObjDir, 0, "", nullptr, wide, 1, pdPathsPage, pdObjLabel, 0, 0,
     "Path to write obj files"},
    {Button, pdBrowseObj, 0, " Browse ", nullptr, 0, 1, pdPathsPage, pdObjDir, 0, 0,
     "Select with File Dialog"},
    {Label, pdBinLabel, 0, " Bin path: ", nullptr, 0, 1, pdPathsPage, 0, pdObjDir, 0, nullptr},
    {TextIn, pdBinDir, 0, "", nullptr, wide, 1, pdPathsPage, pdObjLabel, pdObjDir, 0,
     "Path to write exectuable"},
    {Button, pdBrowseBin, 0, " Browse ", nullptr, 0, 1, pdPathsPage, pdBinDir, pdObjDir, 0,
     "Select with File Dialog"},
    {Frame, pdIncludeFrame, 0, "", nullptr, 0, 1, pdPathsPage, 0, pdBinDir, 0, nullptr},
    {Label, pdIncludeLabel, 0, "Include Paths:", nullptr, 0, 1, pdIncludeFrame, 0, 0, 0, nullptr},
    {List, pdIncludeDirs, listWidth, "", nullptr, listRows, 1, pdIncludeFrame, 0, pdIncludeLabel, 8,
     "Paths to search for includes"},
    {Button, pdAddInclude, 0, "Add", nullptr, 0, 1, pdIncludeFrame, pdIncludeDirs, pdIncludeLabel,
     listButtons, "Add path with file dialog"},
    {Button, pdDelInclude, 0, "Del", nullptr, 0, 1, pdIncludeFrame, pdIncludeDirs, pdAddInclude,
     listButtons, "Delete selected path"},
    {Button, pdEditInclude, 0, "Edit", nullptr, 0, 1, pdIncludeFrame, pdIncludeDirs, pdDelInclude,
     listButtons, "Edit selected item"},
    {Frame, pdLibDirFrame, 0, "", nullptr, 0, 1, pdPathsPage, pdIncludeFrame, pdBinDir, 0, nullptr},
    {Label, pdLibDirLabel, 0, "Library Paths:", nullptr, 0, 1, pdLibDirFrame, 0, 0, 0, nullptr},
    {List, pdLibraryDirs, listWidth, "", nullptr, listRows, 1, pdLibDirFrame, 0, pdLibDirLabel, 8,
     "Paths for libraries"},
    {Button, pdAddLibDir, 0, "Add", nullptr, 0, 1, pdLibDirFrame, pdLibraryDirs, pdLibDirLabel,
     listButtons, "Add path with File Dialog"},
    {Button, pdDelLibDir, 0, "Del", nullptr, 0, 1, pdLibDirFrame, pdLibraryDirs, pdAddLibDir,
     listButtons, "Delete selected path"},
    {Button, pdEditLibDir, 0, "Edit", nullptr, 0, 1, pdLibDirFrame, pdLibraryDirs, pdDelLibDir,
     listButtons, "Edit selected item"},

    {ToggleFrame, pdLibrariesPage, 0, "", nullptr, page, 1, pdPageFrame, 0, 0, 0, nullptr},
    {Label, pdLibrariesLabel, 0, " Library Files:", nullptr, 0, 1, pdLibrariesPage, 0, 0, 0,
     nullptr},
    {List, pdLibraries, listWidth, "", nullptr, listRows, 1, pdLibrariesPage, 0, pdLibrariesLabel,
     12, "List of library Files"},
    {Button, pdAddLibrary, 0, "Add", nullptr, 0, 1, pdLibrariesPage, pdLibraries, pdLibrariesLabel,
     libraryButtons, "Add library file with File Dialog"},
    {Button, pdDelLibrary, 0, "Del", nullptr, 0, 1, pdLibrariesPage, pdLibraries, pdAddLibrary,
     libraryButtons, "Delete selected file"},
    {Button, pdEditLibrary, 0, "Edit", nullptr, 0, 1, pdLibrariesPage, pdLibraries, pdDelLibrary,
     libraryButtons, "Edit selected file"},
    {Button, pdBrowseLibrary, 0, "Add by Browsing", nullptr, 0, 1, pdLibrariesPage, pdLibraries,
     pdEditLibrary, libraryButtons, "Add lib file by browsing"},
    {Button, pdLibraryUp, 0, " Move Up ", nullptr, 0, 1, pdLibrariesPage, pdLibraries,
     pdBrowseLibrary, libraryButtons, "Move lib file up one"},
    {Button, pdLibraryDown, 0, "Move Down", nullptr, 0, 1, pdLibrariesPage, pdLibraries,
     pdLibraryUp, libraryButtons, "Move lib file down one"},

    {ToggleFrame, pdDefinesPage, 0, "", nullptr, page, 1, pdPageFrame, 0, 0, 0, nullptr},
    {Label, pdPoolLabel, 0, " Definition Pool", nullptr, 0, 1, pdDefinesPage, 0, 0, 0, nullptr},
    {List, pdDefinesPool, listWidth, "", nullptr, listRows, 1, pdDefinesPage, 0, pdPoolLabel, 12,
     "Defines available, but not used"},
    {Button, pdAddDefine, 0, "Add", nullptr, 0, 1, pdDefinesPage, pdDefinesPool, pdPoolLabel,
     defineButtons, "Add define to pool"},
    {Button, pdDelPoolDefine, 0, "Del", nullptr, 0, 1, pdDefinesPage, pdDefinesPool, pdAddDefine,
     defineButtons, "Delete selected define"},
    {Button, pdEditDefine, 0, "Edit", nullptr, 0, 1, pdDefinesPage, pdDefinesPool, pdDelPoolDefine,
     defineButtons, "Edit selected item"},
    {Button, pdUseDefine, 0, ">", nullptr, 0, 1, pdDefinesPage, pdDefinesPool, pdEditDefine,
     defineButtons, "Add to active defines"},
    {Label, pdActiveLabel, 0, " Active Definitions ", nullptr, 0, 1, pdDefinesPage, pdAddDefine, 0,
     0, nullptr},
    {List, pdDefines, listWidth, "", nullptr, listRows, 1, pdDefinesPage, pdAddDefine,
     pdActiveLabel, 12, "Defines used to build makefile"},
    {Button, pdDelActiveDefine, 0, "Del", nullptr, 0, 1, pdDefinesPage, pdDefines, pdActiveLabel,
     defineButtons, "Delete from active defines"},

    {ToggleFrame, pdAdvancedPage, 0, "", nullptr, page, 1, pdPageFrame, 0, 0, 0, nullptr},
    {Label, pdCtagsLabel, 0, "ctags args: ", nullptr, 0, 1, pdAdvancedPage, 0, 0, 0, nullptr},
    {TextIn, pdCtagsArgs, 0, "", nullptr, wide, 1, pdAdvancedPage, pdCtagsLabel, 0, 0,
     "Project ctags args - overrides Tavo default ctags args"},
    {Label, pdDebugLabel, 0, "debug args:", nullptr, 0, 1, pdAdvancedPage, 0, pdCtagsArgs, 0,
     nullptr},
    {TextIn, pdDebugArgs, 0, "", nullptr, wide, 1, pdAdvancedPage, pdCtagsLabel, pdCtagsArgs, 0,
     "Additional arguments passed to debugger"},
    {Frame, pdOptionsFrame, 0, "", nullptr, 0, 1, pdAdvancedPage, 0, pdDebugArgs, 0, nullptr},
    {Label, pdOptionsLabel, 0, " User Makefile Options:", nullptr, 0, 1, pdOptionsFrame, 0, 0, 0,
     nullptr},
    {List, pdOptions, listWidth, "", nullptr, listRows, 1, pdOptionsFrame, 0, pdOptionsLabel, 8,
     "Options included in Makefile"},
    {Button, pdAddOption, 0, "Add", nullptr, 0, 1, pdOptionsFrame, pdOptions, pdOptionsLabel,
     listButtons, "Add User Option"},
    {Button, pdDelOption, 0, "Del", nullptr, 0, 1, pdOptionsFrame, pdOptions, pdAddOption,
     listButtons, "Delete selected item"},
    {Button, pdEditOption, 0, "Edit", nullptr, 0, 1, pdOptionsFrame, pdOptions, pdDelOption,
     listButtons, "Edit selected item"},
    {Frame, pdTargetsFrame, 0, "", nullptr, 0, 1, pdAdvancedPage, pdOptionsFrame, pdDebugArgs, 0,
     nullptr},
    {Label, pdTargetsLabel, 0, " User Target Options:", nullptr, 0, 1, pdTargetsFrame, 0, 0, 0,
     nullptr},
    {List, pdTargets, listWidth, "", nullptr, listRows, 1, pdTargetsFrame, 0, pdTargetsLabel, 8,
     "User defined targets for Makefile"},
    {Button, pdAddTarget, 0, "Add", nullptr, 0, 1, pdTargetsFrame, pdTargets, pdTargetsLabel,
     listButtons, "Add User Target"},
    {Button, pdDelTarget, 0, "Del", nullptr, 0, 1, pdTargetsFrame, pdTargets, pdAddTarget,
     listButtons, "Delete selected item"},
    {Button, pdEditTarget, 0, "Edit", nullptr, 0, 1, pdTargetsFrame, pdTargets, pdDelTarget,
     listButtons, "Edit selected item"},

    {Button, zuIdOk, zuIdOk, "   OK   ", nullptr, DefaultButton, 1, 0, 0, pdOuterFrame, 0,
     "Save project file"},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, Hidden, 1, 0, zuIdOk, pdOuterFrame, 0,
     nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

namespace {

// The fields OK checks and takes, in the order they are checked.
const ProjectTextField<CppProject, std::string> textFields[] = {
    {pdTarget, &CppProject::targetFile, "Target File Name", pdNamesTab, FieldUse::RuleName, true},
    {pdMakefile, &CppProject::makefileName, "Makefile Name", pdNamesTab, FieldUse::Word, true},
    {pdCompiler, &CppProject::compilerName, "Compiler", pdNamesTab, FieldUse::Word, true},
    {pdCFlags, &CppProject::cFlags, "Compiler Flags", pdNamesTab, FieldUse::Flags, false},
    {pdLinkerFlags, &CppProject::linkerFlags, "Linker Flags", pdNamesTab, FieldUse::Flags, false},
    {pdHomeZu, &CppProject::homeZu, "HOMEZU", pdNamesTab, FieldUse::Folder, false},
    {pdObjDir, &CppProject::objDir, "Obj path", pdPathsTab, FieldUse::RuleName, true},
    {pdBinDir, &CppProject::binDir, "Bin path", pdPathsTab, FieldUse::RuleName, true},
    {pdCtagsArgs, &CppProject::ctagsArgs, "ctags args", pdAdvancedTab, FieldUse::Line, false, true},
    {pdDebugArgs, &CppProject::debugSwitches, "debug args", pdAdvancedTab, FieldUse::Line, false,
     true},
};

// Ties each list on the screen to its member of the project, the name used for it, its tab and the
// kind of text it holds. The member pointers work on any CppProject, so one table serves both the
// edited object and the real one. A new list needs a row here as well as in the widget table,
// since building, checking and taking all go by these rows.
const ProjectListField<CppProject> listFields[] = {
    {pdSources, &CppProject::sourceFiles, "Source Files", pdFilesTab, FieldUse::RuleName, true},
    {pdIncludeDirs, &CppProject::includeDirs, "Include Paths", pdPathsTab, FieldUse::Folder},
    {pdLibraryDirs, &CppProject::libraryDirs, "Library Paths", pdPathsTab, FieldUse::Folder},
    {pdLibraries, &CppProject::libraryFiles, "Library Files", pdLibrariesTab, FieldUse::Word},
    {pdDefinesPool, &CppProject::definesPool, "Definition Pool", pdDefinesTab, FieldUse::Switch},
    {pdDefines, &CppProject::defines, "Active Definitions", pdDefinesTab, FieldUse::Switch},
    {pdOptions, &CppProject::userMakefileOptions, "User Makefile Options", pdAdvancedTab,
     FieldUse::Line},
    {pdTargets, &CppProject::userTargets, "User Target Options", pdAdvancedTab, FieldUse::Line},
};

// Unlike CppProject::fixSeparators this gives '/' whatever the compiler is, which is the form the
// dialog's own folder handling works with. The argument is a copy, so the caller's text stays as
// it was.
std::string slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Sources are made relative to the project's folder, wherever the working folder is.
std::string absoluteFile(const std::string& file) {
    // The folder is worked out from the whole of file, so only the last part may be joined to it:
    // for "sub/app.tpj" that is "app.tpj", and passing the full text would name "sub" twice.
    // Without a slash the text is already a bare name.
    size_t slash = file.rfind('/');
    return resolveIn(absoluteFolderOf(file),
                     slash == std::string::npos ? file : file.substr(slash + 1));
}

} // namespace

// Each tab is paired with the page it shows. projectFile and folder are both made absolute from
// the same file, so paths worked out from one agree with the other. edit is initialised from
// project, and the buttons' add operations work on edit; project itself is kept for ShowModal. The
// caller's project must outlive the dialog.
projectDialog::projectDialog(CppProject& project, const std::string& file, plat::Window parent)
    : ProjectEditorDialog(parent, title, table,
                          {{pdNamesTab, pdNamesPage},
                           {pdFilesTab, pdFilesPage},
                           {pdPathsTab, pdPathsPage},
                           {pdLibrariesTab, pdLibrariesPage},
                           {pdDefinesTab, pdDefinesPage},
                           {pdAdvancedTab, pdAdvancedPage}}),
      project(project), projectFile(absoluteFile(file)), folder(absoluteFolderOf(file)),
      edit(project) {
    // This has to wait for the constructor's body: the base class is built before the members, so
    // edit does not exist yet while the base constructor runs.
    BuildFields(edit, textFields, listFields);
}

bool projectDialog::Acceptable() {
    FieldRules rules;
    // The compiler is taken from the field as it stands on the screen, not from the project, so a
    // name typed in this session already decides which rules hold. The comparison is the exact one
    // isBorland makes: "bcc32" in small letters is not a Borland project.
    rules.borland = Text(pdCompiler) == "BCC32";
    rules.limit = fieldLimit;
    return FieldsAcceptable(edit, textFields, listFields, rules);
}

// The return value and changed answer different questions: the first whether the dialog was
// accepted, the second whether accepting it altered anything. OK on untouched fields gives true
// and leaves the project's flag as it was.
bool projectDialog::ShowModal() {
    bool changed = false;
    if (!RunEditor(title, edit, project, textFields, listFields, changed)) return false;
    // The flag is only ever raised here. Assigning changed directly would clear it after an
    // unaltered OK, and edits made earlier but not yet saved would never reach the file.
    if (changed) project.changed = true;
    return true;
}

// Both lists are refilled because adding a source from another folder also adds that folder to the
// include paths, which lie on a different page.
void projectDialog::RefillSources() {
    // New entries go in at the end, so the last row is count - 1: with three sources that is row
    // 2.
    Refill(pdSources, edit.sourceFiles.count() - 1);
    // The include list keeps the row it had selected, as the user did not act on it.
    Refill(pdIncludeDirs, Selected(pdIncludeDirs));
}

void projectDialog::AddSources() {
    // The null pointer ends the list of patterns. Several patterns in one entry are separated by
    // semicolons.
    static const char* filters[] = {"*.c;*.cpp;*.cc;*.cxx;*.rc", "*.*", nullptr};
    // The dialog comes back after each choice, in the folder of the last one, so that several
    // sources are added in one go; Cancel ends it.
    std::string start = folder, chosen;
    // sourceFilter belongs to the dialog object and is passed by address, so the pattern picked in
    // one round can carry over to the next, and to a later press of the button.
    while (ChooseFile("Add a Source File", start, filters, &sourceFilter, chosen)) {
        chosen = slashes(chosen);
        if (!edit.addSourceFile(chosen, projectFile))
            Tell("File already selected for this Project");
        // Runs after a refusal too, which does no harm: the lists are simply filled again with
        // what they held.
        RefillSources();
        start = zuFileDialog::DirectoryOf(chosen);
    }
}

// Adds the files of the project's own folder whose names end in extension, which includes the dot.
// Subfolders are not searched. The names are first gathered, then sorted, then added, so that the
// order of the sources does not depend on the disk.
void projectDialog::AddMatching(const std::string& extension) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty range instead of an exception,
    // and the user gets the same message as for a folder without matching files.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        // The length test comes before the subtraction, which would wrap around for a shorter
        // name, and it also drops a file called just ".c". Only the ending counts: for ".c", "a.c"
        // matches while "a.cpp" ends in "pp" and does not. Case matters, so "A.C" is left out. A
        // folder named "x.c" is not a regular file.
        if (e.is_regular_file(ec) && name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            names.push_back(name);
    }
    if (names.empty()) return Tell("No files added.");
    // The order in which a directory is listed is unspecified. The sort compares bytes, so
    // capitals come before small letters.
    std::sort(names.begin(), names.end());
    // Results are ignored on purpose of the batch: sources already listed are refused one by one
    // without a message, and a second press adds just the files that are new. The full path is
    // passed because addSourceFile works out the entry relative to projectFile.
    for (const std::string& name : names)
        edit.addSourceFile(folder + "/" + name, projectFile);
    RefillSources();
}

// Only the text field is changed, and only after a choice; Cancel leaves what was typed. The path
// goes into the project later, with the other fields, when the dialog is accepted.
void projectDialog::BrowseFolder(int field, const char* prompt, const char** filters) {
    // A folder that holds no such file yet can be chosen too: any name typed in it will do.
    std::string chosen;
    // Local, so each browse begins with the first pattern, unlike the source and library dialogs,
    // which hold their filter in the object.
    int filter = 0;
    if (ChooseFile(prompt, folder, filters, &filter, chosen, true)) SetText(field, slashes(chosen));
}

// The answer may be relative or contain $(HOMEZU): it is stored as typed except for its
// separators, which addIncludeDir converts. It is not made relative to the project.
void projectDialog::AddIncludeDir() {
    std::string answer;
    if (!Ask("Add Include Path :", "", 262, answer)) return;
    if (!edit.addIncludeDir(answer)) return Tell("Path already added for this Project");
    // The new path is the last entry, so this selects it.
    Refill(pdIncludeDirs, edit.includeDirs.count() - 1);
}

// CppProject has no add operation for library folders, so the entry goes straight into the list
// and the separators are converted here. Nothing raises edit.changed on this path; ShowModal
// relies on what RunEditor reports, not on that flag.
void projectDialog::AddLibDir() {
    std::string answer;
    // The order matters: append runs only once an answer was given. Cancel and a refused append
    // both end here without a message and without a refill.
    if (!Ask("Add Lib Path :", "", 262, answer) || edit.libraryDirs.append(slashes(answer)) < 0)
        return;
    Refill(pdLibraryDirs, edit.libraryDirs.count() - 1);
}

// Shared by the typed name and the browsed file, so both get the same duplicate check and both are
// cut down to the file name: "/usr/lib/libm.a" appears in the list as "libm.a".
void projectDialog::AddLibrary(const std::string& path) {
    if (!edit.addLibraryFile(path)) return Tell("Library already selected for this Project");
    Refill(pdLibraries, edit.libraryFiles.count() - 1);
}

void projectDialog::BrowseLibrary() {
    static const char* filters[] = {"*.a;*.lib", "*.*", nullptr};
    std::string chosen;
    // The dialog opens in the project's folder on every press; only the pattern is remembered, in
    // libraryFilter.
    if (ChooseFile("Add a library", folder, filters, &libraryFilter, chosen))
        AddLibrary(slashes(chosen));
}

// Sends each button to its operation. The second argument is not used. Most cases return the call
// itself, which is allowed because the functions called return void, and no case falls through
// into the next.
void projectDialog::Act(int id, int) {
    // These patterns only help the user find the right folder: the fields they serve hold a
    // directory, not a file.
    static const char* objFilters[] = {"*.o;*.obj", "*.*", nullptr};
    static const char* binFilters[] = {"*.exe", "*.*", nullptr};
    // Declared ahead of the switch because C++ forbids a jump to a case label past the
    // initialisation of a std::string in the same scope.
    std::string answer;
    switch (id) {
    case pdAddCpp:
        return AddMatching(".cpp");
    // Takes the C files alone; the .cpp files need their own button, as the endings are compared
    // exactly.
    case pdAddC:
        return AddMatching(".c");
    case pdAddSource:
        return AddSources();
    // Acts on the source list alone. An include folder that came in with the source stays and has
    // to be deleted on the Paths page, since other sources may still need it.
    case pdDelSource:
        return DeleteSelected(pdSources);
    case pdEditSource:
        // Every prompt for a path or file name in this dialog passes 262, and every prompt for a
        // define or a makefile line passes 256. Adding and editing the same list use the same
        // number, so an entry that could be added can also be edited.
        return EditSelected(pdSources, "Edit Source filename", 262);
    case pdBrowseObj:
        return BrowseFolder(pdObjDir, "Select a file in the Obj Directory", objFilters);
    case pdBrowseBin:
        return BrowseFolder(pdBinDir, "Select file in Bin Directory", binFilters);
    case pdAddInclude:
        return AddIncludeDir();
    case pdDelInclude:
        return DeleteSelected(pdIncludeDirs);
    case pdEditInclude:
        return EditSelected(pdIncludeDirs, "Edit Include Path", 262);
    case pdAddLibDir:
        return AddLibDir();
    case pdDelLibDir:
        return DeleteSelected(pdLibraryDirs);
    case pdEditLibDir:
        return EditSelected(pdLibraryDirs, "Edit Lib Path", 262);
    // The typed name takes the same way as a browsed one, so a folder typed in front of it is
    // dropped.
    case pdAddLibrary:
        if (Ask("Add Library name", "", 262, answer)) AddLibrary(answer);
        return;
    case pdBrowseLibrary:
        return BrowseLibrary();
    case pdDelLibrary:
        return DeleteSelected(pdLibraries);
    case pdEditLibrary:
        return EditSelected(pdLibraries, "Edit Library name", 262);
    // A library's place in the list can matter: the GNU linker searches static libraries in the
    // order they are named, so one that uses another normally has to stand before it. -1 moves
    // towards the top, 1 towards the end.
    case pdLibraryUp:
        return MoveSelected(pdLibraries, -1);
    case pdLibraryDown:
        return MoveSelected(pdLibraries, 1);
    // The prompt asks for the whole switch because the entry is kept with its -D or -U, as in
    // "-DNDEBUG"; commandFor later puts active defines on the command line without adding
    // anything.
    case pdAddDefine:
        AddByPrompt(pdDefinesPool, "Enter define/undefine (including -D or -U):", 256);
        return;
    case pdDelPoolDefine:
        return DeleteSelected(pdDefinesPool);
    case pdEditDefine:
        return EditSelected(pdDefinesPool, "Edit Definition", 256);
    // The function passed in turns a pool entry into the text for the active list. Both lists hold
    // complete switches, so it hands the entry back unchanged.
    case pdUseDefine:
        return UseSelected(pdDefinesPool, pdDefines, [](const std::string& d) { return d; });
    // Works on the active list only; the pool is left as it is.
    case pdDelActiveDefine:
        return DeleteSelected(pdDefines);
    case pdAddOption:
        AddByPrompt(pdOptions, "Enter Makefile user define:", 256);
        return;
    case pdDelOption:
        return DeleteSelected(pdOptions);
    case pdEditOption:
        return EditSelected(pdOptions, "Edit User Makefile definition", 256);
    // Options and targets show the same prompt text, so the list id is all that decides where the
    // line goes.
    case pdAddTarget:
        AddByPrompt(pdTargets, "Enter Makefile user define:", 256);
        return;
    case pdDelTarget:
        return DeleteSelected(pdTargets);
    case pdEditTarget:
        return EditSelected(pdTargets, "Edit User Makefile target", 256);
    // Ids without an operation here, such as the tabs and text fields, are ignored.
    default:
        return;
    }
}

// Runs the editor to its end and returns true when it was accepted. Nothing is written to disk
// here: an alteration only sets project.changed, which writeProjectFile looks at when the caller
// saves. The dialog is local, so whatever it holds is gone once the function returns.
bool EditCppProject(CppProject& project, const std::string& projectFile, plat::Window owner) {
    projectDialog dialog(project, projectFile, owner);
    return dialog.ShowModal();
}
