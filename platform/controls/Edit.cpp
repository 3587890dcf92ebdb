// The EDIT control's window procedure: typing, the caret, selection by keys and mouse, the
// clipboard, the limit and the notifications.
#include "platform/controls/Edit.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/EditDraw.h"
#include "platform/controls/EditLayout.h"
#include "platform/window/Caret.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace plat {

namespace {

// Shared, so that a message in progress keeps its state even when the parent destroys the
// control in answer to a notification.
std::map<std::uint32_t, std::shared_ptr<EditState>>& states() {
    // Built on the first call, and shared by all later ones through the returned reference.
    static std::map<std::uint32_t, std::shared_ptr<EditState>> all;
    return all;
}

constexpr int doubleClickMs = 500;

// Keeps the caret in view, moves the caret, and repaints.
void refresh(Window w, EditState& s) {
    // editPosX leaves the scroll out, so caretX is the caret's distance from the start of the view
    // as if nothing were scrolled, which is the form editScrollFor expects. A multi-line control
    // skips this block.
    if (!s.buffer.multiLine()) {
        Rect tr = editTextRect(w, s);
        int textWidth = controlTextWidth(w, s.shown());
        int caretX = editPosX(w, s, s.buffer.caret()) - tr.left;
        int old = s.scroll;
        s.scroll =
            textWidth < tr.width() ? 0 : editScrollFor(s.scroll, caretX, tr.width(), textWidth);
        // The parent hears of it just when the value really moved, not on each repaint.
        if (old != s.scroll) controls::notifyParent(w, EditNotify::HScroll);
    }
    invalidate(w);
    // The caret exists only between the two calls of onFocus, so it is placed only while the
    // control has the focus.
    if (s.focused) {
        int line = s.buffer.lineOf(s.buffer.caret());
        int x = editPosX(w, s, s.buffer.caret()) - (s.buffer.multiLine() ? 0 : s.scroll);
        setCaretPos(w, {x, editLineTop(w, s, line)});
    }
}

void textChanged(Window w, EditState& s) {
    // The title must match the buffer before the parent is told. A parent that answers Update by
    // sending this control a message makes adoptTitle run, and a stale title would then overwrite
    // the edit just made.
    setTitle(w, s.buffer.text());
    controls::notifyParent(w, EditNotify::Update);
    refresh(w, s);
    controls::notifyParent(w, EditNotify::Change);
}

// Text the user brings in (typed or pasted): refused when read-only; cut to the limit; without
// sideways scrolling, refused when it would not fit in the view.
int userInsert(Window w, EditState& s, std::string_view text) {
    if (s.readOnly) {
        beep();
        return 0;
    }
    // The whole buffer is copied, caret and selection included, because the text is inserted first
    // and measured afterwards. Putting the copy back undoes the removal of the selection too.
    EditBuffer before = s.buffer;
    auto result = s.buffer.replaceSelection(text);
    bool fits = true;
    // shown() is measured, so a password is judged by the width of its stars. Text exactly as wide
    // as the view is refused as well: 90 pixels do not fit in 90.
    if (!s.buffer.multiLine() && !(s.style & EditStyle::AutoHScroll))
        fits = controlTextWidth(w, s.shown()) < editTextRect(w, s).width();
    if (!fits) s.buffer = before;
    if (result != EditBuffer::Done || !fits) controls::notifyParent(w, EditNotify::MaxText);
    // The texts are compared instead of the result code, since replacing "ab" with "ab" is Done
    // yet changes nothing. Then no Update or Change goes out, but the caret may have moved and
    // needs the refresh.
    if (s.buffer.text() != before.text())
        textChanged(w, s);
    else
        refresh(w, s);
    return s.buffer.text() != before.text() ? 1 : 0;
}

int copySelection(EditState& s) {
    // A password never leaves the control.
    if (!s.buffer.hasSelection() || (s.style & EditStyle::Password)) return 0;
    // The clipboard's own result is passed on, because cutSelection removes the text only when
    // this is not zero.
    return clipboardSetText(s.buffer.selectedText());
}

int cutSelection(Window w, EditState& s) {
    // The read-only test comes first, so a refused cut leaves the clipboard as it was. A password
    // also stops here, as copySelection returns 0 for it.
    if (s.readOnly || !copySelection(s)) return 0;
    s.buffer.replaceSelection({});
    textChanged(w, s);
    return 1;
}

int paste(Window w, EditState& s) {
    std::string text;
    // Without clipboard text nothing happens at all. A read-only control beeps only when there was
    // something to paste, since that test is in userInsert.
    if (!clipboardGetText(text)) return 0;
    return userInsert(w, s, text);
}

int erase(Window w, EditState& s, bool back) {
    // Unlike typing, deleting in a read-only control is refused without a beep.
    if (s.readOnly) return 0;
    if (!(back ? s.buffer.eraseBack() : s.buffer.eraseForward())) return 0;
    textChanged(w, s);
    return 1;
}

// Up and Down move to the same x on the line above or below.
void moveLine(Window w, EditState& s, int delta, bool extend) {
    int line = s.buffer.lineOf(s.buffer.caret());
    int target = line + delta;
    // On the first or last line the caret stays put, and Shift does not stretch the selection to
    // the line's end.
    if (target < 0 || target >= int(s.buffer.lines().size())) return;
    // The top of the target line divides back to exactly that line in editHitTest. The x is taken
    // from the present caret each time; no earlier column is remembered, so crossing a short line
    // can shift the caret left.
    Point p{editPosX(w, s, s.buffer.caret()), editLineTop(w, s, target)};
    s.buffer.moveTo(editHitTest(w, s, p), extend);
}

void onKeyDown(Window w, EditState& s, const Message& m) {
    bool shift = (m.mods & Mod::Shift) != 0;
    bool ctrl = (m.mods & Mod::Control) != 0;
    // Control picks the wider motion and Shift keeps the anchor, so one helper serves the arrows,
    // Home and End.
    auto motion = [&](EditMotion plain, EditMotion withCtrl) {
        s.buffer.move(ctrl ? withCtrl : plain, shift);
        refresh(w, s);
    };
    bool multi = s.buffer.multiLine();
    switch (unsigned(m.a)) {
    case Key::Left:
        return motion(EditMotion::Left, EditMotion::WordLeft);
    case Key::Right:
        return motion(EditMotion::Right, EditMotion::WordRight);
    case Key::Home:
        return motion(EditMotion::LineStart, EditMotion::TextStart);
    case Key::End:
        return motion(EditMotion::LineEnd, EditMotion::TextEnd);
    case Key::Up:
        // With a single line there is nowhere to go up or down, so these keys step sideways as
        // Left and Right do, Control and Shift included.
        if (!multi) return motion(EditMotion::Left, EditMotion::WordLeft);
        moveLine(w, s, -1, shift);
        return refresh(w, s);
    case Key::Down:
        if (!multi) return motion(EditMotion::Right, EditMotion::WordRight);
        moveLine(w, s, 1, shift);
        return refresh(w, s);
    case Key::Delete:
    case Key::KeypadDelete:
        if (shift)
            cutSelection(w, s);
        else
            erase(w, s, false);
        return;
    case Key::Insert:
    case Key::KeypadInsert:
        // Control is tested first, so Control+Shift+Insert copies.
        if (ctrl)
            copySelection(s);
        else if (shift)
            paste(w, s);
        return;
    default:
        return;
    }
}

void onChar(Window w, EditState& s, unsigned code) {
    // Control with a letter arrives as the letter's place in the alphabet: C is the third letter,
    // V the 22nd. Backspace is handled here and Delete in onKeyDown.
    switch (code) {
    case 1:
        s.buffer.selectAll();
        return refresh(w, s); // Ctrl+A
    case 3:
        copySelection(s);
        return; // Ctrl+C
    case 22:
        paste(w, s);
        return; // Ctrl+V
    case 24:
        cutSelection(w, s);
        return; // Ctrl+X
    case Key::Backspace:
        erase(w, s, true);
        return;
    case Key::Enter:
        // In other controls Enter is swallowed here and leaves the text alone.
        if (s.buffer.multiLine() && (s.style & EditStyle::WantReturn)) userInsert(w, s, "\r\n");
        return;
    default:
        break;
    }
    // Remaining control characters such as Tab and Escape are dropped, as are codes that do not
    // fit the buffer's single bytes.
    if (code < 32 || code > 255) return;
    char c = char(code);
    userInsert(w, s, std::string_view(&c, 1));
}

void onButtonDown(Window w, EditState& s, const Message& m) {
    if (m.a != 1) return;
    if (focusWindow() != w) setFocus(w);
    int pos = editHitTest(w, s, m.pt);
    std::int64_t now = nowMs();
    // A second press counts as a double click within 500 ms and 4 pixels each way, both limits
    // included.
    bool dbl = now - s.lastClick <= doubleClickMs && std::abs(m.pt.x - s.lastClickPt.x) <= 4 &&
               std::abs(m.pt.y - s.lastClickPt.y) <= 4;
    // After a double click the stored time is pushed far into the past, so a quick third press
    // starts a new single click instead of a second double click.
    s.lastClick = dbl ? -100000 : now;
    s.lastClickPt = m.pt;
    if (dbl) {
        s.buffer.selectWordAt(pos);
    } else {
        s.buffer.moveTo(pos, (m.mods & Mod::Shift) != 0);
        s.dragging = true;
        // With the capture, moves outside the window still arrive and the selection follows the
        // drag. A double click starts no drag, so the selected word survives small moves of the
        // mouse.
        setCapture(w);
    }
    refresh(w, s);
}

// A press places the caret (or selects a word on a double click); a drag extends the selection.
void onMouse(Window w, EditState& s, const Message& m) {
    switch (m.id) {
    case Msg::ButtonDown:
        onButtonDown(w, s, m);
        return;
    case Msg::MouseMove:
        if (!s.dragging) return;
        // Extending leaves the anchor where the press put it, or where it was before a press with
        // Shift.
        s.buffer.moveTo(editHitTest(w, s, m.pt), true);
        refresh(w, s);
        return;
    case Msg::ButtonUp:
        // The owner is checked so that a capture meanwhile taken by another window is not
        // released.
        if (s.dragging && captureWindow() == w) releaseCapture();
        s.dragging = false;
        return;
    default:
        s.dragging = false;
        return; // the capture went elsewhere
    }
}

void onFocus(Window w, EditState& s, bool got) {
    // The flag must be set before refresh, which places the caret only in a focused control. The
    // caret is created before it is placed and shown last, so it first appears at the right spot.
    s.focused = got;
    if (got) {
        createCaret(w, 1, controlLineHeight(w));
        refresh(w, s);
        showCaret(w);
    } else {
        destroyCaret(w);
        // The selection is normally hidden without the focus, so the text has to be painted again.
        invalidate(w);
    }
    controls::notifyParent(w, got ? EditNotify::SetFocus : EditNotify::KillFocus);
}

long onControlMessage(Window w, EditState& s, const Message& m) {
    switch (m.id) {
    case EditMsg::SetText:
        // The limit does not cut this text, and the caret goes to the start, which is why the
        // scroll returns to 0 as well.
        s.buffer.setText(m.data ? *static_cast<const std::string*>(m.data) : std::string());
        s.scroll = 0;
        textChanged(w, s);
        return 1;
    case EditMsg::GetText:
        if (m.data) *static_cast<std::string*>(m.data) = s.buffer.text();
        return long(s.buffer.text().size());
    case EditMsg::SetSel:
        s.buffer.setSelection(int(m.a), int(m.b));
        refresh(w, s);
        return 1;
    case EditMsg::GetSel:
        if (m.data)
            *static_cast<EditSelection*>(m.data) = {s.buffer.selStart(), s.buffer.selEnd(),
                                                    s.buffer.caret()};
        return s.buffer.caret();
    case EditMsg::LimitText:
        // Text already longer than the new limit stays; only later insertions are cut.
        s.buffer.setLimit(int(m.a));
        return 1;
    case EditMsg::SetReadOnly:
        s.readOnly = m.a != 0;
        // Read-only changes the background colour, so a repaint is enough.
        invalidate(w);
        return 1;
    case EditMsg::ReplaceSel:
        // The conditional makes a temporary string that lives until userInsert returns, so the
        // view passed to it stays valid.
        return userInsert(w, s, m.data ? *static_cast<const std::string*>(m.data) : "");
    case EditMsg::Cut:
        return cutSelection(w, s);
    case EditMsg::Copy:
        return copySelection(s);
    case EditMsg::Paste:
        return paste(w, s);
    case EditMsg::Clear:
        // The selection test matters because erase would otherwise act as Backspace and remove the
        // character before the caret.
        if (s.readOnly || !s.buffer.hasSelection()) return 0;
        return erase(w, s, true);
    case EditMsg::GetScroll:
        return s.scroll;
    default:
        return defaultProc(m);
    }
}

// Declared early for editProc; the body stands in the second unnamed namespace below, which is the
// same namespace within one source file.
void paintEdit(Window w, const EditState& s, Dc& dc);

// A title set from outside (setTitle, a dialog's item text) becomes the text.
void adoptTitle(Window w, EditState& s) {
    std::string title = titleOf(w);
    if (title == s.buffer.text()) return;
    s.buffer.setText(title);
    s.scroll = 0;
    // The buffer may have dropped part of the title: "a", a line feed and "b" become "a" in a
    // single-line control. Unless the shorter text is written back, the two would differ at each
    // message and the caret would keep jumping to the start.
    if (s.buffer.text() != title) setTitle(w, s.buffer.text());
    invalidate(w);
}

long dlgCode(const EditState& s) {
    long code = DlgCode::WantChars | DlgCode::HasSetSel | DlgCode::WantArrows;
    // The same test as for Enter in onChar, so the control claims all keys just when Enter would
    // insert a line break.
    if (s.buffer.multiLine() && (s.style & EditStyle::WantReturn)) code |= DlgCode::WantAllKeys;
    return code;
}

long editProc(const Message& m) {
    Window w = m.window;
    // Create comes before the state lookup because no state exists yet. Writing the accepted text
    // back to the title lets the first adoptTitle find them equal.
    if (m.id == Msg::Create) {
        controls::remember(w);
        auto s = std::make_shared<EditState>(controls::templateStyle(w));
        s->buffer.setText(titleOf(w));
        setTitle(w, s->buffer.text());
        states()[w.id] = std::move(s);
        return 0;
    }
    if (!editStateOf(w)) return defaultProc(m);
    // This copy must last until the function returns: the Destroy case, possibly run from inside a
    // notification, erases the map's own reference while s is still in use.
    std::shared_ptr<EditState> keep = states()[w.id];
    EditState* s = keep.get();
    // Done before any message is handled, so painting, measuring and GetText see a title set since
    // the last message.
    adoptTitle(w, *s);
    long result = 0;
    if (controls::handleCommon(m, result)) {
        if (m.id == ControlMsg::SetStyle) {
            // The cached style and the read-only flag are read again together, which also replaces
            // a value set earlier by SetReadOnly.
            s->style = controls::templateStyle(w);
            s->readOnly = (s->style & EditStyle::ReadOnly) != 0;
        }
        refresh(w, *s);
        return result;
    }
    switch (m.id) {
    case Msg::Destroy:
        if (caretOwner() == w) destroyCaret(w);
        states().erase(w.id);
        controls::forget(w);
        return 0;
    case DlgMsg::GetDlgCode:
        return dlgCode(*s);
    case DlgMsg::SelectAll:
        s->buffer.selectAll();
        refresh(w, *s);
        return 1;
    case Msg::Paint:
        if (m.dc) paintEdit(w, *s, *m.dc);
        return 0;
    case Msg::SetFocus:
        onFocus(w, *s, true);
        return 0;
    case Msg::KillFocus:
        onFocus(w, *s, false);
        return 0;
    case Msg::KeyDown:
        onKeyDown(w, *s, m);
        return 0;
    case Msg::Char:
        onChar(w, *s, unsigned(m.a));
        return 0;
    case Msg::ButtonDown:
    case Msg::MouseMove:
    case Msg::ButtonUp:
    case Msg::CaptureChanged:
        onMouse(w, *s, m);
        return 0;
    case Msg::Enable:
    // A new width can change the scroll and the caret's place, so a plain repaint would not do.
    case Msg::Size:
        refresh(w, *s);
        return 0;
    default:
        return onControlMessage(w, *s, m);
    }
}

} // namespace

EditState* editStateOf(Window w) {
    // find adds no empty entry for a window without state. The returned pointer does not own the
    // state and must not be kept past the control's destruction.
    auto it = states().find(w.id);
    return it == states().end() || classNameOf(w) != ControlClass::Edit ? nullptr
                                                                        : it->second.get();
}

int registerEditClass() {
    static int done = 0;
    // A result of 0 is not remembered as done, so the next call tries again.
    if (!done) done = registerClass({ControlClass::Edit, editProc, Cursor::IBeam, -1});
    return done;
}

int setEditText(Window edit, const std::string& text) {
    Message m{.window = edit, .id = EditMsg::SetText};
    // The message carries a pointer to non-const, but the SetText case only reads through it.
    m.data = const_cast<std::string*>(&text);
    return int(sendMessage(m));
}

std::string editText(Window edit) {
    std::string text;
    Message m{.window = edit, .id = EditMsg::GetText};
    m.data = &text;
    sendMessage(m);
    return text;
}

int setEditSel(Window edit, int anchor, int caret) {
    return int(sendMessage(edit, EditMsg::SetSel, anchor, caret));
}

EditSelection editSel(Window edit) {
    EditSelection sel;
    Message m{.window = edit, .id = EditMsg::GetSel};
    m.data = &sel;
    sendMessage(m);
    return sel;
}

namespace {

// One line: the part before the selection, the selection, and the part after it.
void paintLine(Window w, const EditState& s, Dc& dc, int line, bool showSel, Color text) {
    auto l = s.buffer.lines()[size_t(line)];
    std::string shown = s.shown();
    int x = editLineX(w, s, line) - (s.buffer.multiLine() ? 0 : s.scroll);
    int y = editLineTop(w, s, line);
    // The selection is cut to this line. With "abc", CR LF, "de" and a selection from 1 to 6, the
    // first line highlights 1 to 3 and the second 5 to 6. With a and b equal nothing is
    // highlighted.
    int a = showSel ? std::clamp(s.buffer.selStart(), l.start, l.end) : l.end;
    int b = showSel ? std::clamp(s.buffer.selEnd(), l.start, l.end) : l.end;
    auto part = [&](int from, int to) {
        return std::string_view(shown).substr(size_t(from), size_t(to - from));
    };
    dc.setTextColor(text);
    dc.textOut(x, y, part(l.start, a));
    int sx = x + controlTextWidth(w, part(l.start, a));
    int sw = controlTextWidth(w, part(a, b));
    if (b > a) {
        dc.fillRect(Rect::fromSize(sx, y, sw, controlLineHeight(w)), sysColor(SysColor::Highlight));
        dc.setTextColor(sysColor(SysColor::HighlightText));
        dc.textOut(sx, y, part(a, b));
        dc.setTextColor(text);
    }
    dc.textOut(sx + sw, y, part(b, l.end));
}

void paintEdit(Window w, const EditState& s, Dc& dc) {
    Rect cr = clientRect(w);
    bool enabled = isEnabled(w);
    // Read-only and disabled fields show the face colour, so that they read as not for typing.
    Color back =
        enabled && !s.readOnly ? sysColor(SysColor::Window) : sysColor(SysColor::ButtonFace);
    dc.fillRect(cr, back);
    // The edge lies outside the text rectangle, so it is drawn before the clip shuts that area
    // out.
    if (controls::templateStyle(w) & WinStyle::Border)
        controls::drawEdge(dc, cr, controls::Edge::Sunken);
    dc.intersectClip(editTextRect(w, s));
    dc.setFont(controls::fontOf(w));
    dc.setBackgroundMode(BackgroundMode::Transparent);
    bool showSel = enabled && (s.focused || (s.style & EditStyle::NoHideSel));
    Color text = sysColor(enabled ? SysColor::WindowText : SysColor::GrayText);
    int n = int(s.buffer.lines().size());
    // All lines are drawn, and the clip discards what falls outside the view.
    for (int line = 0; line < n; ++line)
        paintLine(w, s, dc, line, showSel, text);
}

} // namespace

} // namespace plat
