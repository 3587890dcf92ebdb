// The shared machinery of the project dialogs: tab pages, bound lists and their operations.
#include "project/ProjectEditorDialog.h"

#include <algorithm>

#include "platform/commdlg/FileDialog.h"
#include "project/StringSlots.h"
#include "zu/dialog/zuStdDialogs.h"

// Runs a modal dialog from a private copy of a command table and keeps its list items in step with
// StringSlots owned elsewhere. A subclass binds its lists with BindList, then calls BuildItems,
// which hands the copied rows to the library. Commands arrive in HandleCommand, which switches
// pages, passes item ids to Act or keeps the dialog open when Acceptable refuses. The list
// operations change the slots first and then call Refill, which rebuilds the row's pointers before
// the control reads them again.
ProjectEditorDialog::ProjectEditorDialog(plat::Window parent, const char* title,
                                         const CommandObject* table, std::vector<Tab> tabs)
    : zuModalDialog(parent, title), tabs(std::move(tabs)) {
    for (const CommandObject* r = table; r->kind != CmdKind::EndOfTable; ++r)
        rows.push_back(*r);
    // The loop stops short of the table's end row, so the copy needs one of its own.
    rows.push_back(CommandObject{});
}

void ProjectEditorDialog::BindList(int id, StringSlots& slots) {
    // The row will hold the address of this binding's pointer array. A deque leaves earlier
    // bindings in place as it grows, so those addresses stay good.
    lists.push_back(Binding{id, &slots, {}});
    PointRow(lists.back());
}

// The pointers go into the slots' own strings, so they hold only until the slots change; this must
// run again before the row is next read.
void ProjectEditorDialog::PointRow(Binding& b) {
    b.strings.clear();
    for (const std::string& s : b.slots->items())
        b.strings.push_back(s.c_str());
    b.strings.push_back(nullptr);
    // Done after the closing null is in, since an earlier push_back could have moved the array.
    for (CommandObject& r : rows)
        if (r.id == b.id) r.items = b.strings.data();
}

void ProjectEditorDialog::BuildItems() {
    // The rows stay with the dialog: a list reads its row again when it is refilled.
    AddItems(rows.data());
    // A list starts with nothing selected, so that no button acts on an entry the user did not
    // choose.
    for (const Binding& b : lists)
        SetValue(b.id, -1, zuHow::Value);
}

ProjectEditorDialog::Binding* ProjectEditorDialog::BindingOf(int id) {
    for (Binding& b : lists)
        if (b.id == id) return &b;
    return nullptr;
}

// The id must already be bound: the result is dereferenced without the null check that Refill and
// Selected make.
StringSlots& ProjectEditorDialog::Slots(int id) {
    return *BindingOf(id)->slots;
}

void ProjectEditorDialog::Refill(int id, int select) {
    Binding* b = BindingOf(id);
    if (!b) return;
    PointRow(*b);
    SetValue(id, 0, zuHow::ListReplaced);
    SetValue(id, select >= 0 && select < b->slots->count() ? select : -1, zuHow::Value);
}

int ProjectEditorDialog::Selected(int id) {
    Binding* b = BindingOf(id);
    int v = b ? GetValue(id) : -1;
    // Checked against the slots rather than the control, so an answer other than -1 can index the
    // slots directly.
    return b && v >= 0 && v < b->slots->count() ? v : -1;
}

bool ProjectEditorDialog::IsTab(int id) const {
    return std::any_of(tabs.begin(), tabs.end(), [id](const Tab& t) { return t.button == id; });
}

void ProjectEditorDialog::ShowPage(int button) {
    for (const Tab& t : tabs) {
        int on = t.button == button ? 1 : 0;
        SetValue(t.button, on, zuHow::Value);
        SetValue(t.page, on, zuHow::Value);
    }
}

void ProjectEditorDialog::Shown() {
    if (!tabs.empty()) ShowPage(tabs.front().button);
    CentreOverMainWindow();
}

void ProjectEditorDialog::HandleCommand(int id, int value, int kind) {
    bool closing = id == zuIdOk || id == zuIdOk1;
    // Returning before the base class sees the command is what keeps a refused dialog open.
    if (closing && !Acceptable()) return;
    if (IsTab(id))
        ShowPage(id);
    else if (!closing && id != zuIdCancel)
        Act(id, value);
    zuModalDialog::HandleCommand(id, value, kind);
}

bool ProjectEditorDialog::Run(const char* message) {
    int id = ShowModal(message, nullptr);
    return id == zuIdOk || id == zuIdOk1;
}

bool ProjectEditorDialog::Ask(const char* prompt, const std::string& shown, int max,
                              std::string& answer) {
    // At least one zeroed character, so reading the buffer as a string works even for a max of 0
    // or less.
    std::vector<char> buf(std::size_t(std::max(max, 1)), '\0');
    zuReplyDialog reply(Handle(), "Reply");
    int id = reply.Reply(prompt, buf.data(), max, shown.c_str());
    answer = buf.data();
    return id == zuIdOk && !answer.empty();
}

void ProjectEditorDialog::Tell(const std::string& text) {
    zuNoticeDialog notice(Handle(), "Notice");
    notice.Notice(text.c_str());
}

bool ProjectEditorDialog::ChooseFile(const char* title, const std::string& folder,
                                     const char** filters, int* filterIndex, std::string& path,
                                     bool folderOnly) {
    // The library's file dialog starts in a folder only by showing a name from it; this one
    // starts with the name field empty, ready for a name typed or picked.
    plat::FileDialogOptions o;
    o.title = title;
    o.initialFolder = folder;
    o.filters = plat::filtersFromPatterns(zuFileDialog::FilterPatterns(filters));
    o.filterIndex = filterIndex ? *filterIndex : 0;
    o.mustExist = !folderOnly;
    o.folderOnly = folderOnly;
    int ok = plat::openFileDialog(Handle(), o, path);
    // Written back on cancel too, so the caller keeps the filter last reported by the dialog.
    if (filterIndex) *filterIndex = o.filterIndex;
    return ok != 0;
}

void ProjectEditorDialog::Refuse(int tab, const std::string& message) {
    if (IsTab(tab)) ShowPage(tab);
    Tell(message);
}

bool ProjectEditorDialog::AddByPrompt(int list, const char* prompt, int max) {
    std::string answer;
    // A negative index from append means nothing was added, so the list is left alone.
    if (!Ask(prompt, "", max, answer) || Slots(list).append(answer) < 0) return false;
    Refill(list, Slots(list).count() - 1);
    return true;
}

void ProjectEditorDialog::DeleteSelected(int list) {
    int sel = Selected(list);
    if (sel < 0) return;
    Slots(list).remove(sel);
    // The entry that moves up into the gap is selected. Deleting index 2 of three leaves two, so
    // min(2, 1) selects the new last one; deleting a sole entry gives -1, no selection.
    Refill(list, std::min(sel, Slots(list).count() - 1));
}

void ProjectEditorDialog::EditSelected(int list, const char* prompt, int max) {
    int sel = Selected(list);
    std::string answer;
    if (sel < 0 || !Ask(prompt, Slots(list).at(sel), max, answer)) return;
    Slots(list).replace(sel, answer);
    Refill(list, sel);
}

void ProjectEditorDialog::MoveSelected(int list, int direction) {
    int sel = Selected(list);
    if (sel < 0) return;
    int to = direction < 0 ? Slots(list).moveUp(sel) : Slots(list).moveDown(sel);
    // A negative answer from the move keeps the selection on the same entry.
    Refill(list, to < 0 ? sel : to);
}

void ProjectEditorDialog::UseSelected(int from, int to, std::string (*use)(const std::string&)) {
    int sel = Selected(from);
    if (sel < 0 || Slots(to).append(use(Slots(from).at(sel))) < 0) return;
    Refill(to, Slots(to).count() - 1);
}
