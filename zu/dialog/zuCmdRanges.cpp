// The items with a value in a list or a range: lists, combo boxes, spinners, sliders and
// progress bars.
#include <algorithm>
#include <climits>
#include <string>

#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/dialog/zuUtil.h"

using namespace CmdAttr;
namespace WS = plat::WinStyle;
namespace SC = plat::ScrollCode;

namespace {

constexpr std::uint32_t listStyle = 0xA00103;
constexpr std::uint32_t comboStyle = 0x200203;
constexpr std::uint32_t ownerDrawnBox = 0x1002000B;
constexpr std::uint32_t hiddenOwnerDrawnBox = 0x2000B;

// A range {min, max} of a row, 0..100 when absent or upside down.
void ReadRange(const void* items, int& lo, int& hi) {
    // Items must point to at least two ints. Equal ends are accepted; {5, 1} is upside down and
    // gives 0..100.
    lo = 0, hi = 100;
    auto* r = static_cast<const int*>(items);
    if (r && r[1] >= r[0]) lo = r[0], hi = r[1];
}

int Longest(const std::vector<std::string>& strings) {
    std::size_t n = 0;
    for (auto& s : strings)
        n = std::max(n, s.size());
    // Capped at 2047, so that one huge string cannot blow up the widths computed from it.
    return int(std::min<std::size_t>(n, 2047));
}

// The next spinner edit field's control id; ids of rows stay below it in practice.
int NextEditId() {
    static int next = 30000;
    if (++next >= 31999) next = 30001;
    return next;
}

std::vector<std::string> CopyStrings(const void* array) {
    std::vector<std::string> out;
    auto* a = static_cast<const char* const*>(array);
    // The array has to end with a null pointer, as no length is passed. A null array gives an
    // empty list.
    for (int i = 0; a && a[i]; ++i)
        out.emplace_back(a[i]);
    return out;
}

} // namespace

void zuListCmd::ReadStrings(const void* array) {
    strings = CopyStrings(array);
    // The width in characters only grows; a later, shorter list does not reduce it.
    chars = std::max(chars, Characters());
}

int zuListCmd::Characters() const {
    int c = std::max(10, Longest(strings));
    // At least 10 characters, and half as many again for Large: a longest string of 20 counts as
    // 30.
    return (row.attrs & Large) ? c * 3 / 2 : c;
}

void zuListCmd::Build() {
    ReadStrings(data);
    // A row count outside 1 to 32 is ignored and the default of 8 stays.
    if ((row.attrs & SizeRows) && row.size >= 1 && row.size <= 32) rows = row.size;
    // An empty list selects nothing.
    value = strings.empty() ? -1 : 0;
    int w = chars * 4 + 10;
    // With NoSpace the row's value is a minimum width rather than a selection; the list starts at
    // its first string either way.
    if (row.attrs & NoSpace) w = std::max(w, row.value);
    PlaceAndAppend(w, rows * 8 + 4, plat::ControlClass::ListBox,
                   listStyle | GroupStyle() | VisibleStyle(), "");
}

int zuListCmd::GetItemValue(int) {
    return value;
}

void zuListCmd::RememberValue() {
    remembered = value;
}

void zuListCmd::RestoreValue() {
    // The list may have become shorter since the value was remembered. An index past its end
    // becomes -1, no selection, and nothing is reported.
    value = remembered < Count() ? remembered : -1;
    Select();
}

void zuListCmd::Select() {
    if (plat::Window w = ItemWindow(id)) plat::listSetCurSel(w, value);
}

// Rebuilds the control from the copied strings. InitControl does nothing else, which is why the
// disabled and hidden states are applied here too.
void zuListCmd::Fill() {
    plat::Window w = ItemWindow(id);
    if (!w) return;
    plat::sendMessage(w, plat::ListBoxMsg::ResetContent);
    for (int i = 0; i < Count(); ++i)
        plat::listInsertString(w, i, strings[std::size_t(i)]);
    if (!sensitive) plat::enableWindow(w, false);
    if (row.attrs & Hidden) plat::showWindow(w, false);
    // Has to come after the strings are inserted, since emptying the control drops its selection.
    Select();
}

void zuListCmd::SetItemValue(int v, int how) {
    if (how == zuHow::ListChanged || how == zuHow::ListReplaced) {
        // ListReplaced follows the items pointer in the caller's row, so that row must still exist
        // at this point. ListChanged reads the array already known once more.
        if (how == zuHow::ListReplaced && source) data = source->items;
        ReadStrings(data);
        // A selection past the new end goes to the first string, or to -1 if the list is empty:
        // index 7 in a list cut to 5 becomes 0. A selection of -1 stays.
        if (value >= Count()) value = Count() > 0 ? 0 : -1;
        Fill();
        return;
    }
    if (how != zuHow::Value) return zuCmd::SetItemValue(v, how);
    // An index past the end is ignored and the old selection stays, while any negative number
    // clears it.
    if (v >= Count()) return;
    value = v < 0 ? -1 : v;
    Select();
}

void zuListCmd::OnNotify(int code, int) {
    if (code != plat::ListBoxNotify::SelChange && code != plat::ListBoxNotify::DoubleClick) return;
    plat::Window w = ItemWindow(id);
    int sel = w ? plat::listCurSel(w) : -1;
    // With no window or no selection sel is -1, and the stored value is kept.
    if (sel < 0 || sel >= Count()) return;
    value = sel;
    // NoNotify silences only the report; the selection itself is already stored.
    if (!(row.attrs & NoNotify)) Report(value);
}

void zuListCmd::InitControl() {
    Fill();
}

void zuComboBoxCmd::Build() {
    ReadStrings(data);
    // The row's value picks the first selection: 9 with four strings gives 3. The empty list is
    // tested first because clamp must not get an upper bound below the lower one.
    value = strings.empty() ? -1 : std::clamp(row.value, 0, Count() - 1);
    PlaceAndAppend(chars * 4 + 10, 14, plat::ControlClass::ComboBox,
                   comboStyle | GroupStyle() | VisibleStyle(), "", 0, 14 + 48);
}

void zuComboBoxCmd::OnNotify(int code, int) {
    // Unlike the list box, only a change of selection counts here, not a double click.
    if (code != plat::ComboBoxNotify::SelChange) return;
    plat::Window w = ItemWindow(id);
    int sel = w ? plat::listCurSel(w) : -1;
    if (sel < 0 || sel >= Count()) return;
    value = sel;
    if (!(row.attrs & NoNotify)) Report(value);
}

zuSpinnerCmd::zuSpinnerCmd(zuCmdParent* owner, const CommandObject* r)
    : zuCmd(owner, r), textItems(r->attrs & TextItems), editId(NextEditId()) {
    // With TextItems the row's items are an array of strings. Otherwise they are three ints: the
    // two limits, swapped if reversed, and the step, which becomes 1 unless positive.
    if (textItems) {
        strings = CopyStrings(r->items);
    } else if (auto* lim = static_cast<const int*>(r->items)) {
        lo = lim[0], hi = lim[1], step = lim[2] > 0 ? lim[2] : 1;
        if (hi < lo) std::swap(lo, hi);
    }
    // Must follow the reading of the strings or limits, which Clamp uses.
    value = Clamp(value);
}

int zuSpinnerCmd::Clamp(int v) const {
    if (textItems) return strings.empty() ? 0 : std::clamp(v, 0, int(strings.size()) - 1);
    // Limits of 0 and 0 mean that the number is not bounded.
    if (lo == 0 && hi == 0) return v;
    return std::clamp(v, lo, hi);
}

// A spinner consists of two controls: the scroll bar has the row's id and the edit field its own
// editId. Notifications from either belong to this item.
bool zuSpinnerCmd::OwnsControl(int controlId) const {
    return controlId == id || controlId == editId;
}

void zuSpinnerCmd::Build() {
    int chars = 6;
    if (textItems) {
        chars = Longest(strings);
    } else if (row.items) {
        // Room for the longer of the two limits plus one character: -5 to 1000 gives 5 characters,
        // a width of 22 before Large or the row's size changes it.
        chars = int(std::max(std::to_string(lo).size(), std::to_string(hi).size())) + 1;
    }
    int w = chars * 4 + 2;
    if (row.attrs & Large) w = w * 3 / 2;
    if (row.size >= 1 && row.size <= 2047) w = row.size;
    // The extra 10 is the width of the arrows, which stand directly to the right of the field.
    owner->PlaceItem(this, w + 10, 14);
    std::uint32_t align =
        textItems ? plat::EditStyle::Center : (plat::EditStyle::Right | plat::EditStyle::MultiLine);
    // The field is a tab stop, so that a number can be typed in without the mouse.
    plat::DialogItem e{WS::Child | WS::Border | align | GroupStyle() | VisibleStyle(),
                       0,
                       x,
                       y,
                       w,
                       14,
                       editId,
                       plat::ControlClass::Edit,
                       Shown(),
                       {}};
    entryOffset = owner->AppendEntry(e);
    plat::DialogItem bar{WS::Child | plat::ScrollBarStyle::Vertical | VisibleStyle(),
                         0,
                         x + w,
                         y,
                         10,
                         14,
                         id,
                         plat::ControlClass::ScrollBar,
                         "",
                         {}};
    owner->AppendEntry(bar);
}

std::string zuSpinnerCmd::Shown() const {
    if (!textItems) return std::to_string(value);
    // An empty list of strings leaves value at 0, which is no valid index then, so the field stays
    // blank.
    return value >= 0 && value < int(strings.size()) ? strings[std::size_t(value)] : "";
}

void zuSpinnerCmd::ShowValue() {
    if (plat::Window d = owner->Handle()) plat::setDialogItemText(d, editId, Shown());
}

void zuSpinnerCmd::RememberValue() {
    remembered = value;
}

void zuSpinnerCmd::RestoreValue() {
    value = remembered;
    // The restored value is shown but not reported.
    ShowValue();
}

void zuSpinnerCmd::SetItemValue(int v, int how) {
    if (how == zuHow::ListChanged || how == zuHow::ListReplaced) {
        if (textItems) strings = CopyStrings(data);
        // The value may lie past the end of the new strings, so it is clamped before it is shown.
        value = Clamp(value);
        return ShowValue();
    }
    if (how != zuHow::Value) return zuCmd::SetItemValue(v, how);
    value = Clamp(v);
    ShowValue();
}

void zuSpinnerCmd::SetItemString(const char* text) {
    // The text is read as a number even when the spinner shows strings; there it is the index to
    // select.
    SetItemValue(StrToInt(text ? text : ""), zuHow::Value);
}

void zuSpinnerCmd::Step(int direction) {
    // Wider than int, so that a step beyond the int range can be detected instead of overflowing.
    long long next = value;
    if (textItems) {
        // The down arrow moves to the next string, the up arrow to the previous one.
        next += direction > 0 ? -1 : 1;
        if (next < 0 || next >= (long long)strings.size()) return;
    } else {
        next += direction > 0 ? step : -step;
        bool limited = lo != 0 || hi != 0;
        // A step past a limit is refused, not shortened: with an upper limit of 10 and a step of
        // 3, the value 9 stays 9.
        if (limited && (next > hi || next < lo)) return;
        if (next > INT_MAX || next < INT_MIN) return;
    }
    value = int(next);
    ShowValue();
    if (!(row.attrs & NoNotify)) Report(value);
}

void zuSpinnerCmd::OnNotify(int code, int) {
    if (code == SC::LineUp) return Step(1);
    if (code == SC::LineDown) return Step(-1);
    // A number typed into the field counts once the field is left.
    if (code != plat::EditNotify::KillFocus || textItems) return;
    plat::Window d = owner->Handle();
    // Typed numbers are clamped, unlike steps: 250 in a range of 0..100 becomes 100.
    int typed = d ? Clamp(StrToInt(plat::dialogItemText(d, editId).c_str())) : value;
    bool changed = typed != value;
    value = typed;
    // Shown even if the value is the same, so that text which was out of range is replaced by the
    // number that counts.
    ShowValue();
    if (changed && !(row.attrs & NoNotify)) Report(value);
}

void zuSpinnerCmd::InitControl() {
    // The bar serves only for its arrows. Its position rests at 1 in a range of 0 to 2, so there
    // is room to move either way; the real value is kept in the item.
    if (plat::Window w = ItemWindow(id)) plat::setScrollInfo(w, {0, 2, 0, 1, 1});
    ShowValue();
}

zuSliderCmd::zuSliderCmd(zuCmdParent* owner, const CommandObject* r) : zuCmd(owner, r) {
    ReadRange(r->items, lo, hi);
    // The row's starting value may lie outside its range, so it is clamped once the range is
    // known.
    value = std::clamp(value, lo, hi);
}

void zuSliderCmd::Build() {
    // A size from 1 to 2047 wins over Large and Small. For a vertical slider the length becomes
    // the height.
    int len = row.size >= 1 && row.size <= 2047 ? row.size
              : (row.attrs & Large)             ? 170
              : (row.attrs & Small)             ? 60
                                                : 110;
    bool vertical = row.attrs & Vertical;
    std::uint32_t kind =
        vertical ? plat::ScrollBarStyle::Vertical : plat::ScrollBarStyle::Horizontal;
    PlaceAndAppend(vertical ? 12 : len, vertical ? len : 14, plat::ControlClass::ScrollBar,
                   kind | GroupStyle() | VisibleStyle(), "");
}

void zuSliderCmd::MoveTo(int v) {
    v = std::clamp(v, lo, hi);
    // Pushing against an end gives the same value after clamping, so the owner hears nothing.
    if (v == value) return;
    value = v;
    if (plat::Window w = ItemWindow(id)) plat::setScrollInfo(w, {lo, hi, 0, value, value});
    Report(value);
}

// Every movement goes through MoveTo, which keeps it in range: a page down from 95 in 0..100 stops
// at 100.
void zuSliderCmd::OnNotify(int code, int extra) {
    switch (code) {
    case SC::LineUp:
        return MoveTo(value - 1);
    case SC::LineDown:
        return MoveTo(value + 1);
    case SC::PageUp:
        return MoveTo(value - 10);
    case SC::PageDown:
        return MoveTo(value + 10);
    case SC::Top:
        return MoveTo(lo);
    case SC::Bottom:
        return MoveTo(hi);
    // The thumb counts where it is dropped; the owner does not hear every step of the drag.
    case SC::ThumbPosition:
        return MoveTo(extra);
    default:
        return;
    }
}

void zuSliderCmd::RememberValue() {
    remembered = value;
}

void zuSliderCmd::RestoreValue() {
    value = remembered;
    // InitControl only sends range and position to the bar, so it also serves to move the thumb,
    // without a report.
    InitControl();
}

void zuSliderCmd::SetItemValue(int v, int how) {
    if (how != zuHow::Value) return zuCmd::SetItemValue(v, how);
    // A value set by the program is ignored when it is out of range, whereas the user's movements
    // are clamped in MoveTo.
    if (v < lo || v > hi) return;
    value = v;
    InitControl();
}

void zuSliderCmd::InitControl() {
    if (plat::Window w = ItemWindow(id)) plat::setScrollInfo(w, {lo, hi, 0, value, value});
}

zuProgressCmd::zuProgressCmd(zuCmdParent* owner, const CommandObject* r) : zuCmd(owner, r) {
    ReadRange(r->items, lo, hi);
    value = std::clamp(value, lo, hi);
}

void zuProgressCmd::Build() {
    // Length along the bar's direction: the row's size, or 150 for Large, 50 for Small and 100
    // otherwise.
    int len = row.size > 0 ? row.size : (row.attrs & Large) ? 150 : (row.attrs & Small) ? 50 : 100;
    bool vertical = row.attrs & Vertical;
    PlaceAndAppend(vertical ? 10 : len, vertical ? len : 14, plat::ControlClass::Button,
                   (row.attrs & Hidden) ? hiddenOwnerDrawnBox : ownerDrawnBox, "");
}

void zuProgressCmd::SetItemValue(int v, int how) {
    if (how != zuHow::Value) return zuCmd::SetItemValue(v, how);
    // DrawItem works out the filled part without clamping, so a value outside the range must not
    // be stored; it would paint past the box.
    if (v < lo || v > hi) return;
    value = v;
    if (plat::Window w = ItemWindow(id)) plat::invalidate(w);
}
