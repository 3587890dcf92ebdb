// Labels, buttons, check boxes, radio buttons, frames and the text items of the item family.
#include "zu/dialog/zuCmdKinds.h"

#include <algorithm>

#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

using namespace CmdAttr;
using namespace CmdKind;
namespace WS = plat::WinStyle;
namespace BS = plat::ButtonStyle;

namespace {

constexpr std::uint32_t ownerDrawnBox = 0x1002000B; // visible, group, owner-drawn
// The same style without the visible bit, for items whose row has Hidden set.
constexpr std::uint32_t hiddenOwnerDrawnBox = 0x2000B;

// Decides between the 11 and the 14 high form of a label. Everything in a status bar is small,
// whatever its kind.
bool SmallHeight(const zuCmd* c) {
    int k = c->Kind();
    return k == Spacer || k == SmallLabel ||
           c->Owner()->LayoutModeOf() == zuCmdParent::StatusBarLayout;
}

// Makes the item of a supported kind, or null.
zuCmd* MakeOfKind(zuCmdParent* owner, const CommandObject* row) {
    switch (row->kind) {
    case Spacer:
    case Label:
    case SmallLabel:
    case Icon:
        return new zuLabelCmd(owner, row);
    case BoxedLabel:
        return new zuBoxedLabelCmd(owner, row);
    case Button:
    case SmallButton:
    case ToggleButton:
    case IconButton:
    case ToggleIconButton:
        return new zuButtonCmd(owner, row);
    case ColorButton:
        return new zuColorButtonCmd(owner, row);
    case ColorLabel:
        return new zuColorLabelCmd(owner, row);
    case CheckBox:
        return new zuCheckBoxCmd(owner, row);
    case RadioButton:
        return new zuRadioButtonCmd(owner, row);
    case List:
        return new zuListCmd(owner, row);
    case ComboBox:
        return new zuComboBoxCmd(owner, row);
    case Spinner:
        return new zuSpinnerCmd(owner, row);
    case Slider:
        return new zuSliderCmd(owner, row);
    case ProgressBar:
        return new zuProgressCmd(owner, row);
    case Frame:
    case ToggleFrame:
        return new zuFrameCmd(owner, row);
    case Text:
        return new zuTextCmd(owner, row);
    case TextIn:
        return new zuTextInCmd(owner, row);
    default:
        return nullptr;
    }
}

} // namespace

// Returns a new item that is already built, or null without an owner or a row. An unknown kind
// does not fail: it gives a label with a fixed warning text, so the faulty row is visible in the
// dialog.
zuCmd* zuMakeCmd(zuCmdParent* owner, const CommandObject* row) {
    if (!owner || !row) return nullptr;
    zuCmd* item = MakeOfKind(owner, row);
    if (!item) {
        // A kind the library does not know still shows, as a warning label.
        CommandObject bad = *row;
        bad.kind = Label;
        bad.title = zuBadCommandObjectText;
        item = new zuLabelCmd(owner, &bad);
    }
    // Build is virtual and has to wait until the object is complete; called from the base
    // constructor it would not reach the derived version.
    item->Build();
    return item;
}

// True only when the icon record can be measured too. An Icon row with an unusable record is
// therefore treated as a text label everywhere: in Build, InitControl, SetItemString and DrawItem.
bool zuLabelCmd::IsIcon() const {
    zuIconInfo info;
    return Kind() == Icon && zuIconMetrics(data, &info);
}

void zuLabelCmd::Build() {
    if (IsIcon()) {
        zuIconInfo info;
        zuIconMetrics(data, &info);
        // Half the icon's size plus a margin: a 32 by 32 icon takes 30 by 22. The control gets no
        // text because DrawItem paints it.
        PlaceAndAppend(info.width / 2 + 14, info.height / 2 + 6, plat::ControlClass::Button,
                       BS::OwnerDraw | VisibleStyle(), "");
        return;
    }
    // A size in the row wins. Otherwise a MainMessage shorter than 20 characters gets a fixed
    // width of 88, and any other text its measured width plus 8.
    int w = row.size > 0                                       ? row.size
            : ((row.attrs & MainMessage) && title.size() < 20) ? 88
                                                               : zuTextWidth(title) + 8;
    bool small = SmallHeight(this);
    PlaceAndAppend(w, small ? 11 : 14, plat::ControlClass::Static,
                   plat::StaticStyle::LeftNoWordWrap | VisibleStyle(), title, small ? 2 : 3,
                   small ? 9 : 11);
}

void zuLabelCmd::SetItemString(const char* text) {
    title = text ? text : "";
    // The row keeps only a pointer into title, and assigning a new text can move the buffer, so
    // the pointer is refreshed after each change.
    row.title = title.c_str();
    if (!IsIcon() && ItemWindow(id)) plat::setDialogItemText(owner->Handle(), id, title);
}

void zuLabelCmd::InitControl() {
    if (!IsIcon()) zuCmd::InitControl();
}

void zuBoxedLabelCmd::Build() {
    // A title that does not fit the buffer, 80 characters or more, is replaced by question marks
    // here, while SetItemString cuts a later text to 79 characters.
    text = title.size() >= bufferSize ? "????????" : title;
    int w = row.size > 0 ? row.size : zuTextWidth(text) + 4;
    PlaceAndAppend(w, 11, plat::ControlClass::Button,
                   (row.attrs & Hidden) ? hiddenOwnerDrawnBox : ownerDrawnBox, "");
}

void zuBoxedLabelCmd::SetItemString(const char* t) {
    text = std::string(t ? t : "").substr(0, bufferSize - 1);
    // The control has no text of its own. DrawItem paints the text member, so a repaint is what
    // brings the change to the screen.
    if (plat::Window w = ItemWindow(id)) plat::invalidate(w);
}

bool zuButtonCmd::IsToggle() const {
    return Kind() == ToggleButton || Kind() == ToggleIconButton;
}

void zuButtonCmd::Build() {
    int k = Kind();
    bool drawn = k == ToggleButton || k == IconButton || k == ToggleIconButton;
    // Four units per character plus a margin, with the row's size as a minimum: a six-letter title
    // needs 34.
    int w = std::max(4 * int(title.size()) + 10, row.size), h = k == SmallButton ? 11 : 14;
    zuIconInfo info;
    if (k == IconButton || k == ToggleIconButton) {
        // An icon with metrics sets the size, so a 16 by 16 one gives 13 by 13. Without metrics
        // the row's size makes a square, and with neither the size worked out from the title
        // stays.
        if (zuIconMetrics(data, &info)) {
            w = info.width / 2 + 5;
            h = info.height / 2 + 5;
        } else if (row.size > 0) {
            w = h = row.size;
        }
    }
    // Owner-drawn takes precedence, so DefaultButton has an effect only on the buttons that the
    // control paints itself.
    std::uint32_t kindStyle = drawn                         ? BS::OwnerDraw
                              : (row.attrs & DefaultButton) ? BS::DefPushButton
                                                            : BS::PushButton;
    bool iconic = k == IconButton || k == ToggleIconButton;
    PlaceAndAppend(w, h, plat::ControlClass::Button, kindStyle | GroupStyle() | VisibleStyle(),
                   iconic ? "" : title);
}

// The new state is stored and the repaint requested before Report, so the owner sees the toggle's
// new value during the call. A push button has no state to flip and reports the value it holds.
void zuButtonCmd::OnNotify(int code, int) {
    if (code != plat::notifyClicked) return;
    if (IsToggle()) {
        value = value ? 0 : 1;
        if (plat::Window w = ItemWindow(id)) plat::invalidate(w);
    }
    Report(value);
}

void zuButtonCmd::RememberValue() {
    remembered = value;
}

void zuButtonCmd::RestoreValue() {
    // A push button has no state to bring back. An unchanged toggle returns early, so the owner
    // hears only about real changes.
    if (!IsToggle() || value == remembered) return;
    value = remembered;
    if (plat::Window w = ItemWindow(id)) plat::invalidate(w);
    Report(value);
}

// Stores the value without calling Report. For a toggle any non-zero value becomes 1; a push
// button keeps the number as it is and sends it with its next click.
void zuButtonCmd::SetItemValue(int v, int how) {
    if (how == zuHow::Value || how == zuHow::CheckState) {
        value = IsToggle() ? (v ? 1 : 0) : v;
        if (plat::Window w = ItemWindow(id)) plat::invalidate(w);
        return;
    }
    zuCmd::SetItemValue(v, how);
}

void zuButtonCmd::SetItemString(const char* text) {
    title = text ? text : "";
    row.title = title.c_str();
    if (ItemWindow(id)) plat::setDialogItemText(owner->Handle(), id, title);
}

void zuButtonCmd::InitControl() {
    // Icon buttons were given an empty control text in Build and are painted from their record, so
    // the base initialisation is skipped.
    if (Kind() == IconButton || Kind() == ToggleIconButton) return;
    zuCmd::InitControl();
}

zuColorButtonCmd::zuColorButtonCmd(zuCmdParent* owner, const CommandObject* row)
    : zuButtonCmd(owner, row), color(zuReadColor(row->items)) {}

void zuColorButtonCmd::Build() {
    int w = std::max(4 * int(title.size()) + 10, row.size), h = 14;
    // A size in the row makes a square swatch, whatever the title: 20 gives 20 by 20. Without it,
    // a four-letter title gives 26 by 14.
    if (row.size > 0) w = h = row.size;
    PlaceAndAppend(w, h, plat::ControlClass::Button, BS::OwnerDraw | GroupStyle() | VisibleStyle(),
                   title);
}

namespace {

// How codes 6-9 of the colour items: one channel, or the record read again.
plat::Color ChangedColor(plat::Color c, int v, int how, const void* record) {
    // Out-of-range channel values are pulled in, so 300 counts as 255. Reading the record again
    // ignores v.
    v = std::clamp(v, 0, 255);
    switch (how) {
    case zuHow::Red:
        return plat::rgb(v, plat::greenOf(c), plat::blueOf(c));
    case zuHow::Green:
        return plat::rgb(plat::redOf(c), v, plat::blueOf(c));
    case zuHow::Blue:
        return plat::rgb(plat::redOf(c), plat::greenOf(c), v);
    default:
        return zuReadColor(record);
    }
}

} // namespace

// Handles the colour codes and hands all others to the plain button.
void zuColorButtonCmd::SetItemValue(int v, int how) {
    if (how < zuHow::Red || how > zuHow::ReadColor) return zuButtonCmd::SetItemValue(v, how);
    color = ChangedColor(color, v, how, data);
    plat::Window w = ItemWindow(id);
    // A colour is set channel by channel, and only blue or a fresh read asks for a repaint. Blue
    // must therefore come last: red or green alone changes the stored colour but requests no
    // redraw.
    if (w && (how == zuHow::Blue || how == zuHow::ReadColor)) plat::invalidate(w);
}

zuColorLabelCmd::zuColorLabelCmd(zuCmdParent* owner, const CommandObject* row)
    : zuLabelCmd(owner, row), color(zuReadColor(row->items)) {}

void zuColorLabelCmd::SetItemValue(int v, int how) {
    if (how < zuHow::Red || how > zuHow::ReadColor) return zuLabelCmd::SetItemValue(v, how);
    color = ChangedColor(color, v, how, data);
    plat::Window w = ItemWindow(id);
    // The same order holds as for the colour button: blue last, or the new colour is not
    // repainted.
    if (w && (how == zuHow::Blue || how == zuHow::ReadColor)) plat::invalidate(w);
}

void zuCheckBoxCmd::Build() {
    PlaceAndAppend(4 * int(title.size()) + 14, 14, plat::ControlClass::Button,
                   BS::CheckBox | GroupStyle() | VisibleStyle(), title, 2, 11);
}

// Keeps value and the control's mark in step. Without a window only value changes, and InitControl
// passes it on once the control exists.
void zuCheckBoxCmd::Check(int on) {
    value = on ? 1 : 0;
    if (plat::Window w = ItemWindow(id)) plat::setButtonChecked(w, value != 0);
}

// The click flips the item's own value, and Check then sets the mark from it; the control is not
// asked for its state.
void zuCheckBoxCmd::OnNotify(int code, int) {
    if (code != plat::notifyClicked) return;
    Check(value ? 0 : 1);
    Report(value);
}

void zuCheckBoxCmd::RememberValue() {
    remembered = value;
}

void zuCheckBoxCmd::RestoreValue() {
    if (value == remembered) return;
    // Check comes first because it sets value to the remembered state, which is then what Report
    // sends.
    Check(remembered);
    Report(value);
}

void zuCheckBoxCmd::SetItemValue(int v, int how) {
    // A change made by the program is not reported, unlike a click or a restore.
    if (how == zuHow::Value || how == zuHow::CheckState) return Check(v);
    zuCmd::SetItemValue(v, how);
}

void zuCheckBoxCmd::SetItemString(const char* text) {
    title = text ? text : "";
    row.title = title.c_str();
    if (ItemWindow(id)) plat::setDialogItemText(owner->Handle(), id, title);
}

void zuCheckBoxCmd::InitControl() {
    zuCmd::InitControl();
    // Build puts no check state into the template, so a value set before the control existed is
    // applied here.
    Check(value);
}

void zuRadioButtonCmd::Build() {
    PlaceAndAppend(4 * int(title.size()) + 14, 14, plat::ControlClass::Button,
                   BS::RadioButton | GroupStyle() | VisibleStyle(), title, 2, 11);
}

// Looks through the owner's items for other checked radio buttons with the same frame. Buttons
// that are already clear are skipped, so they cause no report.
void zuRadioButtonCmd::ClearOthers(bool report) {
    for (zuCmd* c : owner->Items()) {
        auto* r = dynamic_cast<zuRadioButtonCmd*>(c);
        if (!r || r == this || r->Frame() != Frame() || !r->value) continue;
        r->Check(0);
        if (report) r->Report(0);
    }
}

void zuRadioButtonCmd::OnNotify(int code, int) {
    // Clicking the button that is already checked does nothing, so a click can never leave the
    // group empty.
    if (code != plat::notifyClicked || value) return;
    // The old button is cleared and reported with 0 before this one is checked and reported with
    // 1. During that first report no button of the group is checked.
    ClearOthers(true);
    Check(1);
    Report(1);
}

void zuRadioButtonCmd::SetItemValue(int v, int how) {
    if (how != zuHow::Value && how != zuHow::CheckState) return zuCmd::SetItemValue(v, how);
    // Setting a button also clears its group, but silently. Setting it to 0 touches only this
    // button and may leave none checked.
    if (v) ClearOthers(false);
    Check(v);
}

// A dialog's frame that shows its title is at least as wide as the title.
void zuFrameCmd::Build() {
    bool captioned =
        row.title && *row.title && owner && owner->LayoutModeOf() == zuCmdParent::DialogLayout;
    // Without a caption the frame starts as a 4 by 4 stub.
    PlaceAndAppend(captioned ? zuTextWidth(row.title) + 8 : 4, 4, plat::ControlClass::Button,
                   ownerDrawnBox, "");
}

void zuFrameCmd::SetItemValue(int v, int how) {
    if (how != zuHow::Value || Kind() != ToggleFrame) return zuCmd::SetItemValue(v, how);
    value = v ? 1 : 0;
    // The Hidden code takes the opposite sense, so the value is inverted: 1 shows the frame, 0
    // hides it. The items inside follow through ShowFrameItems.
    zuCmd::SetItemValue(value ? 0 : 1, zuHow::Hidden);
    owner->ShowFrameItems(id, value);
}

void zuFrameCmd::InitControl() {
    // The frame is a button control lying around other items. Disabled, it takes no mouse or
    // keyboard input of its own.
    if (plat::Window w = ItemWindow(id)) plat::enableWindow(w, false);
}

void zuTextCmd::Build() {
    // The row's data, when it is a non-empty string, takes precedence over the title.
    const char* shown = static_cast<const char*>(data);
    text = shown && *shown ? shown : title;
    int longest = 0;
    int lines = std::max(1, zuTextLines(text, &longest));
    int chars = row.size > 0 ? row.size : longest;
    std::uint32_t style = plat::EditStyle::ReadOnly | VisibleStyle();
    if (!(row.attrs & NoBorder)) style |= WS::Border;
    if (lines >= 2) style |= plat::EditStyle::MultiLine;
    // Three lines with a longest one of 20 characters give 83 by 34. The size is fixed here;
    // SetItemString changes the text but not the field.
    PlaceAndAppend(chars * 4 + 3, lines * 11 + 1, plat::ControlClass::Edit, style, text);
}

void zuTextCmd::SetItemString(const char* t) {
    text = t ? t : "";
    if (plat::Window w = ItemWindow(id)) plat::setEditText(w, text);
}

void zuTextCmd::InitControl() {
    if (plat::Window w = ItemWindow(id)) plat::setEditText(w, text);
}

void zuTextInCmd::Build() {
    int chars = row.size > 0 ? row.size : (row.attrs & Small) ? 10 : (row.attrs & Large) ? 35 : 20;
    // A title longer than the field widens it with six characters to spare: 24 characters in a
    // field of 20 make it 30, while a title of exactly 20 leaves it alone.
    if (int(title.size()) > chars) chars = int(title.size()) + 6;
    std::uint32_t style =
        std::uint32_t(WS::TabStop) | plat::EditStyle::AutoHScroll | VisibleStyle();
    // On an input field NoNotify asks for password display; it does not stop the reports in
    // OnNotify.
    if (row.attrs & NoNotify) style |= plat::EditStyle::Password;
    if (!(row.attrs & NoBorder)) style |= WS::Border;
    text = title;
    PlaceAndAppend(chars * 4 + 6, 14, plat::ControlClass::Edit, style, "");
}

void zuTextInCmd::SetItemString(const char* t) {
    // The text is kept whole even past the limit, which bounds only what the user types.
    text = t ? t : "";
    // text has to be stored first. Setting the control triggers a change notification, and
    // OnNotify drops it because the control's text already equals text.
    if (plat::Window w = ItemWindow(id)) plat::setEditText(w, text);
}

// Negative limits count as 0. The limit is kept in the item as well, so it may be set before the
// window exists; InitControl sends it then.
void zuTextInCmd::SetLimit(int characters) {
    limit = std::max(0, characters);
    if (plat::Window w = ItemWindow(id)) plat::sendMessage(w, plat::EditMsg::LimitText, limit);
}

void zuTextInCmd::OnNotify(int code, int) {
    plat::Window w = ItemWindow(id);
    if (code == plat::EditNotify::Change && w) {
        // Setting the control's text from the item also notifies; only real changes count.
        std::string now = plat::editText(w);
        if (now == text) return;
        text = now;
        // The new text is stored in any case; TextItems only decides whether the owner is told.
        if (row.attrs & TextItems) Report(zuIdTextChanged);
    } else if (code == plat::EditNotify::KillFocus && (row.attrs & TextItems)) {
        Report(zuIdTextFocusLost);
    }
}

void zuTextInCmd::InitControl() {
    plat::Window w = ItemWindow(id);
    if (!w) return;
    plat::sendMessage(w, plat::EditMsg::LimitText, limit);
    // Build leaves the control empty, so the text kept in the item is put in here.
    plat::setEditText(w, text);
}

void zuTextInCmd::RememberValue() {
    rememberedText = text;
}

void zuTextInCmd::RestoreValue() {
    // Goes through SetItemString, so the restored text is not reported as a change by the user.
    if (text != rememberedText) SetItemString(rememberedText.c_str());
}
