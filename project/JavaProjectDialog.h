// The Java project editor: the main files and paths, the folders, and the compiler, interpreter
// and debugger with their switch pools.
#pragma once
#include "project/JavaProject.h"
#include "project/ProjectEditorDialog.h"

// Item ids of the Java project editor. Each tool page has the same items at the same offsets
// from its page id.
enum JavaProjectDialogItem {
    jdOuterFrame = 2000,
    jdMainTab = 2001,
    jdFilesTab = 2002,
    jdCompilerTab = 2003,
    jdInterpreterTab = 2004,
    jdDebuggerTab = 2005,
    jdPageFrame = 2006,
    jdMainPage = 2007,
    jdTopLabel = 2008,
    jdTopFile = 2009,
    jdAppletLabel = 2010,
    jdAppletHtml = 2011,
    jdClassPathLabel = 2012,
    jdClassPath = 2013,
    jdFilesPage = 2014,
    jdSourceDirLabel = 2020,
    jdSourceDir = 2021,
    jdClassDirLabel = 2022,
    jdClassDir = 2023,
    jdCompilerPage = 2024,
    jdInterpreterPage = 2039,
    jdDebuggerPage = 2054,
    // Offsets from a tool page's id.
    jdToolLabel = 1,
    jdTool = 2,
    jdPoolLabel = 3,
    jdPool = 4,
    jdAddSwitch = 5,
    jdDelSwitch = 6,
    jdEditSwitch = 7,
    jdUseSwitch = 11,
    jdInUseLabel = 12,
    jdInUse = 13,
    jdDelInUse = 14,
};

// Edits a copy of the project; OK takes the copy's fields into the project.
class JavaProjectDialog : public ProjectEditorDialog {
public:
    static constexpr const char* title = "Java Project Editor";

    JavaProjectDialog(JavaProject& project, plat::Window parent);
    using zuModalDialog::ShowModal;
    // Shows the editor. OK answers true with every change taken into the project, and
    // *changed (when given) tells whether there was one; Cancel answers false and the project
    // is as it was.
    bool ShowModal(bool* changed = nullptr);
    const JavaProject& Edited() const { return edit; }
    // A pool entry as a switch in use: the text before its description in parentheses.
    static std::string bareSwitch(const std::string& entry);

protected:
    bool Acceptable() override;
    void Act(int id, int value) override;

private:
    JavaProject& project;
    JavaProject edit;
};

// Runs the editor over the project. True when OK closed it, the project then holding the edits
// (*changed tells whether anything differed); false when it was cancelled and the project is
// exactly as it was.
bool EditJavaProject(JavaProject& project, plat::Window owner, bool* changed = nullptr);
