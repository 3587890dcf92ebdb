// The item messages that the list box and the combo box share, and their short forms.
#include "platform/controls/ListBox.h"
#include "platform/controls/ListBoxInternal.h"

#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <algorithm>

#include <cctype>

namespace plat {

namespace {

// Translates the item messages into calls on a ListBoxModel, so that both controls answer them
// alike, and offers short functions that send those messages. The strings travel as pointers in
// the message's data, which the handler reads or writes during the call. A sorted list uses this
// comparison, which ignores case and puts a string before any longer one that starts with it, to
// pick the place for a new string.
bool lessNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

// Where a string goes in a sorted list: after every string that is not greater.
int sortedIndex(const ListBoxModel& model, const std::string& text) {
    int i = 0;
    // Equal strings keep the order in which they were added: putting "b" into "a", "B", "c" passes
    // "a" and "B" and stops at index 2.
    while (i < model.count() && !lessNoCase(text, model.item(i)))
        ++i;
    return i;
}

const std::string& textOf(const Message& m) {
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return m.data ? *static_cast<const std::string*>(m.data) : empty;
}

} // namespace

long handleListMessage(ListBoxModel& model, const Message& m, bool sorted, int itemHeight,
                       bool& handled) {
    handled = true;
    switch (m.id) {
    case ListBoxMsg::AddString:
        // For an unsorted list -1 means the end.
        return model.insert(sorted ? sortedIndex(model, textOf(m)) : -1, textOf(m));
    case ListBoxMsg::InsertString:
        return model.insert(int(m.a), textOf(m));
    case ListBoxMsg::DeleteString:
        return model.remove(int(m.a));
    case ListBoxMsg::ResetContent:
        model.reset();
        return 1;
    case ListBoxMsg::GetCount:
        return model.count();
    case ListBoxMsg::GetCurSel:
        return model.selection();
    case ListBoxMsg::SetCurSel:
        if (!model.select(int(m.a))) {
            // A refused index also clears the old selection, which select alone would have left in
            // place.
            model.select(-1);
            return -1;
        }
        return model.selection();
    case ListBoxMsg::GetText:
        if (m.a < 0 || m.a >= model.count()) return -1;
        // The caller may leave out the string to learn just the length.
        if (m.data) *static_cast<std::string*>(m.data) = model.item(int(m.a));
        return long(model.item(int(m.a)).size());
    case ListBoxMsg::GetTopIndex:
        return model.top();
    case ListBoxMsg::SetTopIndex:
        model.setTop(int(m.a));
        return 1;
    case ListBoxMsg::FindString:
        return model.findPrefix(textOf(m), int(m.a));
    case ListBoxMsg::GetItemHeight:
        // The model knows nothing of pixels, so the height is passed in by the control.
        return itemHeight;
    default:
        // Tells the caller to go on with its own handling; the 0 returned is then no answer.
        handled = false;
        return 0;
    }
}

namespace {

long sendText(Window list, std::uint32_t id, long a, const std::string& text) {
    Message m{.window = list, .id = id, .a = a};
    // The data field is not const, but the messages sent through here only read the string.
    m.data = const_cast<std::string*>(&text);
    return sendMessage(m);
}

} // namespace

int listAddString(Window list, const std::string& text) {
    return int(sendText(list, ListBoxMsg::AddString, 0, text));
}

int listInsertString(Window list, int index, const std::string& text) {
    return int(sendText(list, ListBoxMsg::InsertString, index, text));
}

int listCurSel(Window list) {
    // For a window that no longer exists the answer is the same as for no selection.
    return isWindow(list) ? int(sendMessage(list, ListBoxMsg::GetCurSel)) : -1;
}

int listSetCurSel(Window list, int index) {
    return int(sendMessage(list, ListBoxMsg::SetCurSel, index));
}

int listCount(Window list) {
    return int(sendMessage(list, ListBoxMsg::GetCount));
}

std::string listText(Window list, int index) {
    std::string text;
    Message m{.window = list, .id = ListBoxMsg::GetText, .a = index};
    m.data = &text;
    sendMessage(m);
    // Stays empty when the index is refused.
    return text;
}

} // namespace plat
