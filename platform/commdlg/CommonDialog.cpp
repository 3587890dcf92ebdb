// Template building for the common dialogs, and their yes-or-no question.
#include "platform/commdlg/CommonDialog.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/dialog/Dialog.h"
#include "platform/draw/Dc.h"
#include "platform/draw/Surface.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plat::commdlg {

namespace {

// Builds dialog templates one control at a time and uses them for a modal question with two
// answers. A template starts in dialogTemplate, which fixes the frame and font, and grows through
// addControl, which the label, button and edit helpers call with their own styles. askYesNo
// measures its text first, since the line widths and line count decide the size of the dialog and
// where the buttons go. The finished template's bytes then go to dialogBox, whose result comes
// back as 1 or 0.
constexpr int idYes = 6;
constexpr int idNo = 7;

} // namespace

// The font set here has to agree with the one measuredLines uses, or the widths askYesNo computes
// will not fit the labels.
DialogTemplate dialogTemplate(const std::string& title, int cx, int cy) {
    DialogHeader h;
    h.style = WinStyle::Popup | WinStyle::Caption | WinStyle::SysMenu | WinStyle::Visible |
              DlgStyle::ModalFrame | DlgStyle::SetFont | DlgStyle::CenterOnOwner;
    h.cx = cx;
    h.cy = cy;
    h.title = title;
    h.pointSize = 8;
    h.face = "Helv";
    return DialogTemplate(h);
}

// The rectangle comes in as edges but the item stores a position and a size, both in dialog units.
void addControl(DialogTemplate& t, const char* className, const std::string& title, int id,
                Rect units, std::uint32_t style) {
    DialogItem item;
    item.style = WinStyle::Child | WinStyle::Visible | style;
    item.x = units.left;
    item.y = units.top;
    item.cx = units.width();
    item.cy = units.height();
    item.id = id;
    item.className = className;
    item.title = title;
    t.addItem(item);
}

void addLabel(DialogTemplate& t, const std::string& title, int id, Rect units) {
    addControl(t, ControlClass::Static, title, id, units, StaticStyle::LeftNoWordWrap);
}

void addButton(DialogTemplate& t, const std::string& title, int id, Rect units, bool isDefault) {
    std::uint32_t kind = isDefault ? ButtonStyle::DefPushButton : ButtonStyle::PushButton;
    addControl(t, ControlClass::Button, title, id, units, kind | WinStyle::TabStop);
}

void addEdit(DialogTemplate& t, int id, Rect units, std::uint32_t style) {
    addControl(t, ControlClass::Edit, "", id, units,
               std::uint32_t(EditStyle::AutoHScroll) | WinStyle::Border | WinStyle::TabStop |
                   style);
}

// The lines of a question, each with its width in dialog units in the dialogs' font.
std::vector<std::pair<std::string, int>> measuredLines(std::string_view text) {
    // Measured on a throwaway 4 x 4 surface, because no dialog exists yet. Pixel widths become
    // dialog units, with 2 units of slack against clipping by rounding. Text without a line break
    // gives one line, and empty text gives one empty line.
    FontSpec font;
    font.face = "Helv";
    font.size = 8;
    DialogUnits u = dialogUnitsOf(font);
    Surface scratch(4, 4, 0xFFFFFF);
    Dc dc(scratch);
    dc.setFont(font);
    std::vector<std::pair<std::string, int>> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
        lines.emplace_back(line, pixelsToUnitsX(u, dc.textExtent(line).width) + 2);
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// The question grows to show each of its lines whole (up to a width any screen holds), one
// label a line, with the buttons centred below them.
int askYesNo(Window owner, std::string_view text, std::string_view caption) {
    // For two short lines the text is 184 wide, so the dialog is 200. The buttons start at 8 + 20
    // + 12 = 40 and the height is 40 + 14 + 8 = 62.
    constexpr int margin = 8, lineHeight = 10, buttonWidth = 44, maxWidth = 600;
    auto lines = measuredLines(text);
    int textWidth = 184;
    for (const auto& l : lines)
        textWidth = std::max(textWidth, std::min(l.second, maxWidth));
    int width = textWidth + 2 * margin;
    int buttonsY = margin + int(lines.size()) * lineHeight + 12;
    DialogTemplate t = dialogTemplate(std::string(caption), width, buttonsY + 14 + margin);
    for (size_t i = 0; i < lines.size(); ++i)
        addLabel(t, lines[i].first, labelId,
                 Rect::fromSize(margin, margin + int(i) * lineHeight, textWidth, lineHeight));
    // Centres both buttons and the gap of 8 between them: at width 200, left is (200 - 88 - 8) / 2
    // = 52, and the second button ends at 148, again 52 from the edge.
    int left = (width - 2 * buttonWidth - 8) / 2;
    addButton(t, "&Yes", idYes, Rect::fromSize(left, buttonsY, buttonWidth, 14), true);
    addButton(t, "&No", idNo, Rect::fromSize(left + buttonWidth + 8, buttonsY, buttonWidth, 14),
              false);
    int r = dialogBox(t.bytes(), owner, [](const Message& m) -> long {
        if (m.id != Msg::Command) return 0;
        if (m.a == idYes || m.a == DlgId::Ok) endDialog(m.window, 1);
        if (m.a == idNo || m.a == DlgId::Cancel) endDialog(m.window, 0);
        return 1;
    });
    // A result other than 1 counts as No, so a dialog that gave no answer does not confirm
    // anything.
    return r == 1 ? 1 : 0;
}

// Accepts direct children only: focus on a window nested deeper in a control gives none.
Window focusedItem(Window dialog) {
    Window f = focusWindow();
    return f && parentOf(f) == dialog ? f : Window{};
}

} // namespace plat::commdlg
