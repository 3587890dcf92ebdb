// What the project dialogs share: tab pages, lists shown from a project's lists, the questions
// they ask, and fields checked before OK is taken.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "zu/dialog/zuDialog.h"

class StringSlots;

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
