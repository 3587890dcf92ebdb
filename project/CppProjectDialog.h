// The C/C++ project editor: six pages of names, files, paths, libraries, defines and make
// options.
#pragma once
#include <string>

#include "project/CppProject.h"
#include "project/ProjectEditorDialog.h"

// Item ids of the C/C++ project editor.
enum projectDialogItem {
    pdOuterFrame = 1000,
    pdFilesTab = 1001,
    pdNamesTab = 1002,
    pdPathsTab = 1003,
    pdDefinesTab = 1004,
    pdLibrariesTab = 1005,
    pdAdvancedTab = 1006,
    pdPageFrame = 1007,
    pdNamesPage = 1008,
    pdTargetLabel = 1009,
    pdTarget = 1010,
    pdMakefileLabel = 1011,
    pdMakefile = 1012,
    pdCompilerLabel = 1013,
    pdCompiler = 1014,
    pdCFlagsLabel = 1015,
    pdCFlags = 1016,
    pdLinkerFlagsLabel = 1017,
    pdLinkerFlags = 1018,
    pdHomeZuLabel = 1019,
    pdHomeZu = 1020,
    pdFilesPage = 1021,
    pdSourcesLabel = 1022,
    pdSources = 1023,
    pdAddSource = 1024,
    pdDelSource = 1025,
    pdEditSource = 1026,
    pdAddCpp = 1027,
    pdAddC = 1028,
    pdPathsPage = 1030,
    pdObjLabel = 1031,
    pdObjDir = 1032,
    pdBrowseObj = 1033,
    pdBinLabel = 1034,
    pdBinDir = 1035,
    pdBrowseBin = 1039,
    pdLibrariesPage = 1040,
    pdLibrariesLabel = 1041,
    pdLibraries = 1042,
    pdAddLibrary = 1045,
    pdDelLibrary = 1046,
    pdEditLibrary = 1047,
    pdBrowseLibrary = 1048,
    pdLibraryUp = 1049,
    pdLibraryDown = 1050,
    pdIncludeFrame = 1051,
    pdIncludeLabel = 1052,
    pdIncludeDirs = 1053,
    pdAddInclude = 1054,
    pdDelInclude = 1055,
    pdEditInclude = 1056,
    pdLibDirFrame = 1057,
    pdLibDirLabel = 1058,
    pdLibraryDirs = 1059,
    pdAddLibDir = 1060,
    pdDelLibDir = 1061,
    pdEditLibDir = 1062,
    pdDefinesPage = 1063,
    pdPoolLabel = 1064,
    pdDefinesPool = 1065,
    pdAddDefine = 1066,
    pdDelPoolDefine = 1067,
    pdUseDefine = 1071,
    pdDelActiveDefine = 1072,
    pdActiveLabel = 1073,
    pdDefines = 1074,
    pdEditDefine = 1075,
    pdAdvancedPage = 1076,
    pdCtagsLabel = 1077,
    pdCtagsArgs = 1078,
    pdDebugLabel = 1079,
    pdDebugArgs = 1080,
    pdOptionsFrame = 1081,
    pdOptionsLabel = 1082,
    pdOptions = 1083,
    pdAddOption = 1084,
    pdDelOption = 1085,
    pdEditOption = 1086,
    pdTargetsFrame = 1087,
    pdTargetsLabel = 1088,
    pdTargets = 1089,
    pdAddTarget = 1090,
    pdDelTarget = 1091,
    pdEditTarget = 1092,
};

// Edits a copy of the project; OK takes the copy's fields into the project when they differ.
class projectDialog : public ProjectEditorDialog {
public:
    static constexpr const char* title = "C++ Project Editor";
    static const CommandObject table[];
    // The most characters a text field holds.
    static constexpr int fieldLimit = 1023;

    // projectFile is the project's file, against whose folder sources are made relative.
    projectDialog(CppProject& project, const std::string& projectFile, plat::Window parent);
    using zuModalDialog::ShowModal;
    // Shows the editor. OK answers true, having taken every change into the project and set
    // `changed` when there was one; Cancel answers false and the project is as it was.
    bool ShowModal();
    // The copy being edited.
    const CppProject& Edited() const { return edit; }

protected:
    bool Acceptable() override;
    void Act(int id, int value) override;

private:
    void AddSources();
    void AddMatching(const std::string& extension);
    void BrowseFolder(int field, const char* prompt, const char** filters);
    void AddIncludeDir();
    void AddLibDir();
    void AddLibrary(const std::string& path);
    void BrowseLibrary();
    void RefillSources();

    CppProject& project;
    std::string projectFile;
    std::string folder;
    CppProject edit;
    int sourceFilter = 0;
    int libraryFilter = 0;
};

// Runs the editor over the project stored at projectFile. True when OK closed it: the project
// then holds the edits and `changed` is set if anything differed. False when cancelled (Esc or
// the close box): the project is exactly as it was.
bool EditCppProject(CppProject& project, const std::string& projectFile, plat::Window owner);
