// What the project dialogs share: tab pages, lists shown from a project's lists, the questions
// they ask, and fields checked before OK is taken.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "project/MakefileNames.h"
#include "project/ProjectFields.h"
#include "zu/dialog/zuDialog.h"

// A modal dialog built from a copy of its static table, so that its lists can be pointed at the
// strings of the project's lists. Subclasses edit a copy of their project: nothing they do
// reaches the project until OK is taken.
class ProjectEditorDialog : public zuModalDialog {
public:
    // A tab button and the page frame it shows.
    struct Tab {
        int button;
        int page;
    };

    ProjectEditorDialog(plat::Window parent, const char* title, const CommandObject* table,
                        std::vector<Tab> tabs = {});
    void HandleCommand(int id, int value, int kind) override;
    void Shown() override;
    // Shows the dialog; true when OK closed it (and Acceptable agreed).
    bool Run(const char* message);

protected:
    // Called for OK and Enter: false keeps the dialog open (the subclass said why).
    virtual bool Acceptable() { return true; }
    // Called for every id of the subclass's own items (not tabs, OK or Cancel).
    virtual void Act(int id, int value) = 0;

    // Lists are bound before BuildItems, so that their strings size them.
    void BindList(int id, StringSlots& slots);
    void BuildItems();
    std::string Text(int id) const { return GetTextString(id); }
    void SetText(int id, const std::string& text) { SetString(id, text.c_str()); }

    // Shows the list again from its slots and selects entry `select` (none when out of range).
    void Refill(int id, int select = -1);
    // The selected entry of a list, -1 when none is.
    int Selected(int id);
    StringSlots& Slots(int id);
    void ShowPage(int button);

    // The one-line reply dialog; true with a non-empty answer, false when cancelled or empty.
    // `max` counts the answer's terminator, as the reply dialog does.
    bool Ask(const char* prompt, const std::string& shown, int max, std::string& answer);
    void Tell(const std::string& text);
    // The open-file dialog, started in `folder` with an empty name field. With folderOnly the
    // answer is the folder of the chosen name, which need not exist. True with the choice in
    // path; false when cancelled.
    bool ChooseFile(const char* title, const std::string& folder, const char** filters,
                    int* filterIndex, std::string& path, bool folderOnly = false);
    // Shows the page of a refused field, then says why.
    void Refuse(int tab, const std::string& message);

    // The list operations the pages share. Each does nothing without a selection where it
    // needs one, and refills the list afterwards.
    bool AddByPrompt(int list, const char* prompt, int max);
    void DeleteSelected(int list);
    void EditSelected(int list, const char* prompt, int max);
    void MoveSelected(int list, int direction);
    // Appends the selected entry of `from` (as `use` makes it) to `to`.
    void UseSelected(int from, int to, std::string (*use)(const std::string&));

    // What both editors do with their tables of fields (ProjectFields.h) over the copy `edit`:
    // bind the lists and build the items with the copy's texts shown;
    template <class Project, class Texts, class Lists>
    void BuildFields(Project& edit, const Texts& texts, const Lists& lists);
    // refuse the first text or list entry the rules do not take (false then);
    template <class Project, class Texts, class Lists>
    bool FieldsAcceptable(const Project& edit, const Texts& texts, const Lists& lists,
                          const FieldRules& rules);
    // show the dialog and, on OK, read the texts into the copy and take its fields into the
    // project when they differ, setting `changed`. False when it was cancelled.
    template <class Project, class Texts, class Lists>
    bool RunEditor(const char* message, Project& edit, Project& project, const Texts& texts,
                   const Lists& lists, bool& changed);

private:
    struct Binding {
        int id;
        StringSlots* slots;
        std::vector<const char*> strings;
    };
    Binding* BindingOf(int id);
    void PointRow(Binding& b);
    bool IsTab(int id) const;

    std::vector<CommandObject> rows;
    std::deque<Binding> lists;
    std::vector<Tab> tabs;
};

template <class Project, class Texts, class Lists>
void ProjectEditorDialog::BuildFields(Project& edit, const Texts& texts, const Lists& lists) {
    for (const auto& f : lists)
        BindList(f.id, edit.*f.list);
    BuildItems();
    for (const auto& f : texts)
        SetText(f.id, fieldText(edit.*f.field));
}

template <class Project, class Texts, class Lists>
bool ProjectEditorDialog::FieldsAcceptable(const Project& edit, const Texts& texts,
                                           const Lists& lists, const FieldRules& rules) {
    for (const auto& f : texts) {
        FieldRules own = rules;
        if (f.commandLine) own.destination = "a command line";
        std::string text = Text(f.id);
        std::string bad = f.required && text.empty()
                              ? "The field \"" + std::string(f.name) + "\" is empty."
                              : own.fieldProblem(f.name, text, f.use);
        if (!bad.empty()) {
            Refuse(f.tab, bad);
            return false;
        }
    }
    for (const auto& f : lists)
        for (const std::string& entry : (edit.*f.list).items()) {
            // The '=' in front of a source is ours, not part of its name.
            std::string name = f.marked ? makenames::skipLeadingEquals(entry) : entry;
            std::string bad = rules.entryProblem(f.name, name, f.use);
            if (!bad.empty()) {
                Refuse(f.tab, bad);
                return false;
            }
        }
    return true;
}

template <class Project, class Texts, class Lists>
bool ProjectEditorDialog::RunEditor(const char* message, Project& edit, Project& project,
                                    const Texts& texts, const Lists& lists, bool& changed) {
    changed = false;
    if (!Run(message)) return false;
    for (const auto& f : texts)
        edit.*f.field = Text(f.id);
    changed = !sameFields(edit, project, texts, lists);
    if (changed) takeFields(edit, project, texts, lists);
    return true;
}
