// What the combo box needs of the list box: its pop-up list is a list box window in a mode of
// its own.
#pragma once

#include "platform/controls/ListBoxModel.h"
#include "platform/window/Message.h"

namespace plat {

// Codes the pop-up list sends to its combo box (Msg::Command, a = the list's id, other = the
// list): a string was chosen (its index is the list's selection), or the list was dismissed.
namespace PopupListNotify {
enum : long { Chosen = 0x7001, Dismissed = 0x7002 };
}

// Makes a list box window the pop-up list of a combo box: it tells the combo (not a parent)
// what happens, the selection follows the pointer, a release over a string chooses it, a press
// outside the list dismisses it, and it has a thin dark frame.
void setListBoxComboOwner(Window list, Window combo);
// The model of a list box window; null for any other window.
ListBoxModel* listBoxModelOf(Window list);
// Lays out the list again after its strings or size changed, and repaints it.
void listBoxChanged(Window list);
// The width of the plain scroll bar the lists draw.
inline constexpr int listScrollBarWidth = 16;

// Handles the item messages (ListBoxMsg) on a model, for the list box and the combo box alike;
// handled is set when the message was one of them. sorted: AddString keeps the order.
long handleListMessage(ListBoxModel& model, const Message& m, bool sorted, int itemHeight,
                       bool& handled);

} // namespace plat
