// The message box: a modal dialog of an icon, the text in lines and one OK button, sized to
// its text.
#include "platform/dialog/MessageBox.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/draw/Surface.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <array>
#include <vector>

namespace plat {

namespace {

// A message box is built as a dialog template in memory and run modally. ensureClasses has to
// register the icon and text classes first, because the template's items name them. textPixels
// measures with the same font and line splitting that textProc paints with, and buildTemplate
// turns those pixels into dialog units for the layout. The window procedures hold no state: the
// icon choice travels in the style bits of the icon item and the text as the title of the text
// item.
constexpr const char* iconClass = "MsgBoxIcon";
constexpr const char* textClass = "MsgBoxText";
constexpr int iconPixels = 32;
constexpr int margin = 7; // dialog units around and between the parts
constexpr int buttonWidth = 50;
constexpr int buttonHeight = 14;
constexpr int iconId = 20;
constexpr int textId = 21;
constexpr int maxTextUnits = 600;

// Measuring and painting both take the font from here; if they differed, the text would no longer
// fit the box sized for it.
FontSpec boxFont() {
    FontSpec f;
    f.face = "Helv";
    f.size = 8;
    return f;
}

// Starts with one line, so an empty text still has the height of one line. Carriage returns are
// dropped without breaking: "a\r\nb" gives "a" and "b", and a final line feed adds an empty last
// line.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back().push_back(c);
    }
    return lines;
}

void paintWarning(Dc& dc) {
    std::array<Point, 3> tri{{{16, 1}, {31, 29}, {1, 29}}};
    dc.setPen({0x000000});
    dc.setBrush({rgb(255, 255, 0)});
    dc.polygon(tri, FillMode::Alternate);
    dc.fillRect({15, 9, 18, 21}, 0x000000);
    dc.fillRect({15, 23, 18, 26}, 0x000000);
}

void paintInformation(Dc& dc) {
    dc.setPen({0x000000});
    dc.setBrush({rgb(0, 0, 255)});
    dc.ellipse({1, 1, 31, 31});
    dc.fillRect({14, 7, 18, 11}, 0xFFFFFF);
    dc.fillRect({14, 13, 18, 25}, 0xFFFFFF);
    dc.fillRect({12, 13, 14, 15}, 0xFFFFFF);
    dc.fillRect({12, 23, 20, 25}, 0xFFFFFF);
}

long iconProc(const Message& m) {
    if (m.id == Msg::Paint && m.dc) {
        m.dc->fillRect(clientRect(m.window), sysColor(SysColor::ButtonFace));
        // buildTemplate put flags & 0xF0 into this item's style. 0x30 selects the warning; other
        // values, 0 included, fall through to the information icon.
        if (idOf(m.window) == iconId && (controlStyleOf(m.window) & 0xF0) == MsgBox::IconWarning)
            paintWarning(*m.dc);
        else
            paintInformation(*m.dc);
    }
    return defaultProc(m);
}

long textProc(const Message& m) {
    if (m.id == Msg::Paint && m.dc) {
        Dc& dc = *m.dc;
        ControlColors c = controlColorsFor(m.window, false);
        dc.fillRect(clientRect(m.window), c.background);
        dc.setFont(boxFont());
        dc.setTextColor(c.text);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        int y = 0, h = dc.fontMetrics().height;
        for (const std::string& line : linesOf(titleOf(m.window))) {
            dc.textOut(0, y, line);
            y += h;
        }
    }
    return defaultProc(m);
}

// Success is remembered, failure is not, so the next message box tries the registration again.
bool ensureClasses() {
    static bool done = false;
    if (done) return true;
    long face = long(sysColor(SysColor::ButtonFace));
    registerClass({iconClass, iconProc, Cursor::Arrow, face});
    registerClass({textClass, textProc, Cursor::Arrow, face});
    done = registerControlClasses() == 1 || registerButtonClass() == 1;
    return done;
}

// The pixel size of the text in the box's font.
Size textPixels(std::string_view text) {
    // Nothing is drawn here; the tiny surface only gives the context something to measure on.
    Surface scratch(4, 4, 0xFFFFFF);
    Dc dc(scratch);
    dc.setFont(boxFont());
    Size s{0, 0};
    for (const std::string& line : linesOf(text)) {
        s.width = std::max(s.width, dc.textExtent(line).width);
        s.height += dc.fontMetrics().height;
    }
    return s;
}

DialogTemplate buildTemplate(std::string_view text, std::string_view caption, unsigned flags,
                             bool owned) {
    DialogHeader h;
    h.style = WinStyle::Popup | WinStyle::Caption | WinStyle::SysMenu | DlgStyle::ModalFrame |
              DlgStyle::SetFont | (owned ? std::uint32_t(DlgStyle::CenterOnOwner) : 0u);
    h.x = h.y = owned ? 0 : 40;
    h.title = std::string(caption);
    DialogUnits u = dialogUnitsOf(h);
    Size px = textPixels(text);
    int iconW = pixelsToUnitsX(u, iconPixels) + 1, iconH = pixelsToUnitsY(u, iconPixels) + 1;
    // A text too long for any screen is cut, so that the box's numbers still fit the template.
    int textW = std::min(pixelsToUnitsX(u, px.width) + 2, maxTextUnits);
    int textH = std::min(pixelsToUnitsY(u, px.height) + 1, maxTextUnits);
    int textX = margin + iconW + margin;
    // The row is as high as its taller part, and the text is centred in it: with iconH 17 and
    // textH 9 the text starts (17 - 9) / 2 = 4 units lower than the icon.
    int bodyH = std::max(iconH, textH);
    // With iconW 17 and textW 100, textX is 31 and the width 31 + 100 + 7 = 138, which puts the
    // button at (138 - 50) / 2 = 44. The lower bound of 64 keeps room for the button and its
    // margins.
    int width = std::max(textX + textW + margin, buttonWidth + 2 * margin);
    int buttonY = margin + bodyH + margin;
    h.cx = width;
    h.cy = buttonY + buttonHeight + margin;
    DialogTemplate t(h);
    std::uint32_t part = WinStyle::Child | WinStyle::Visible;
    t.addItem({part | (flags & 0xF0), 0, margin, margin, iconW, iconH, iconId, iconClass, ""});
    t.addItem({part, 0, textX, margin + (bodyH - textH) / 2, textW, textH, textId, textClass,
               std::string(text)});
    t.addItem({part | WinStyle::TabStop | WinStyle::Group | ButtonStyle::DefPushButton, 0,
               (width - buttonWidth) / 2, buttonY, buttonWidth, buttonHeight, DlgId::Ok,
               ControlClass::Button, "OK"});
    return t;
}

} // namespace

int messageBox(Window owner, std::string_view text, std::string_view caption, unsigned flags) {
    if (!ensureClasses() || (owner && !isWindow(owner))) return -1;
    DialogTemplate t = buildTemplate(text, caption, flags, bool(owner));
    return dialogBox(t.bytes(), owner, [](const Message& m) -> long {
        if (m.id != Msg::Command) return 0;
        // Cancel ends the dialog with Ok as well, so the caller need not tell the two apart.
        if (m.a == DlgId::Ok || m.a == DlgId::Cancel) endDialog(m.window, DlgId::Ok);
        return 1;
    });
}

} // namespace plat
