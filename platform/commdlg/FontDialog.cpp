// The font dialog: a family list, size, bold, italic, underline, colour and a sample.
#include "platform/commdlg/FontDialog.h"

#include "platform/commdlg/CommonDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/draw/Surface.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <charconv>

namespace plat {

namespace {

using namespace commdlg;

// Runs a modal font chooser on a working copy of the caller's description. fontDialog gathers the
// families, builds the template and routes the dialog's messages to fontProc, with one
// FontDialogRun shared by the handlers. onInit fills the controls from the description; after that
// a command other than OK or Cancel makes readControls copy the controls back and repaint the
// sample. The caller's font is written only when the dialog ends with 1, so cancelling leaves it
// as it was.
enum : int {
    idFamily = 1136,
    idSize = 1152,
    idBold = 1040,
    idItalic = 1041,
    idUnderline = 1042,
    idColor = 1139,
    idSample = 1092
};

struct NamedColor {
    const char* name;
    Color color;
};

// The sixteen standard colours, in the order and with the names the menus use.
constexpr NamedColor standardColors[] = {
    {"Black", 0x000000},    {"Red", 0xFF0000},         {"Dim Red", 0x7F0000},
    {"Green", 0x00FF00},    {"Dim Green", 0x007F00},   {"Blue", 0x0000FF},
    {"Dim Blue", 0x00007F}, {"Yellow", 0xFFFF00},      {"Dim Yellow", 0x7F7F00},
    {"Magenta", 0xFF00FF},  {"Dim Magenta", 0x7F007F}, {"Cyan", 0x00FFFF},
    {"Dim Cyan", 0x007F7F}, {"Dark Gray", 0x3F3F3F},   {"Med Gray", 0x7F7F7F},
    {"White", 0xFFFFFF}};
constexpr int standardColorCount = int(std::size(standardColors));

// font is the working copy that the sample is drawn from. families must keep the order of the list
// rows, because a row number is used as an index into it. dialog is filled in by fontProc, so the
// helpers work only while a message is being handled.
struct FontDialogRun {
    FontDescription font;
    std::vector<FontFamily> families;
    std::string title;
    Window dialog{};
};

bool checked(Window dialog, int id) {
    return sendMessage(dialogItem(dialog, id), ButtonMsg::GetCheck) == 1;
}

void check(Window dialog, int id, bool on) {
    sendMessage(dialogItem(dialog, id), ButtonMsg::SetCheck, on ? 1 : 0);
}

// The size field in points, with one decimal allowed; 0 when it is no size from 1 to 999.
int sizeField10(Window dialog) {
    std::string text = dialogItemText(dialog, idSize);
    double v = 0;
    // The whole text has to be consumed, so "12pt" and an empty field both give 0. The range test
    // is written negated so that a parsed "nan", which fails every comparison, is refused too.
    // Further decimals round to a tenth: 10.26 becomes 102.6 + 0.5, cut to 103.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= 1 && v <= 999)) return 0;
    return int(v * 10 + 0.5);
}

// Inverse of sizeField10, dropping a zero decimal: 105 gives "10.5" and 100 gives "10".
std::string sizeText(int pointSize10) {
    std::string s = std::to_string(pointSize10 / 10);
    return pointSize10 % 10 ? s + "." + std::to_string(pointSize10 % 10) : s;
}

// Takes what the controls say into the description (the size only when it is valid).
void readControls(FontDialogRun& run) {
    Window d = run.dialog;
    int family = listCurSel(dialogItem(d, idFamily));
    if (family >= 0 && family < int(run.families.size()))
        run.font.face = run.families[size_t(family)].name;
    // While the user is typing, the field may be empty or half a number; the last valid size then
    // stays in force and the sample keeps its look.
    if (int size = sizeField10(d)) run.font.pointSize10 = size;
    // The check box knows two weights, so a description that came in with 600 leaves as 700, and
    // one with 300 as 400.
    run.font.weight = checked(d, idBold) ? 700 : 400;
    run.font.italic = checked(d, idItalic);
    run.font.underline = checked(d, idUnderline);
    int color = listCurSel(dialogItem(d, idColor));
    // "Custom" sits at index 16, one past the table, so choosing it leaves the colour in the
    // description untouched.
    if (color >= 0 && color < standardColorCount) run.font.color = standardColors[color].color;
    invalidate(dialogItem(d, idSample));
}

// The installed family that a face name stands for ("Courier New" for the monospace face).
std::string installedFace(const FontDescription& font) {
    // A one-pixel surface is enough: it is never shown and serves only to give a Dc whose metrics
    // name the family really used.
    Surface scratch(1, 1);
    Dc dc(scratch);
    dc.setFont(fontSpecOf(font));
    return dc.fontMetrics().family;
}

void fillFamilies(FontDialogRun& run) {
    Window list = dialogItem(run.dialog, idFamily);
    int chosen = -1;
    std::string face = installedFace(run.font);
    for (size_t i = 0; i < run.families.size(); ++i) {
        listAddString(list, run.families[i].name);
        if (run.families[i].name == run.font.face) chosen = int(i);
    }
    // An exact match with the description's own face wins; the resolved face is tried only when
    // there was none. If that fails too, chosen stays -1, no row is selected, and readControls
    // keeps the old face.
    for (size_t i = 0; chosen < 0 && i < run.families.size(); ++i)
        if (run.families[i].name == face) chosen = int(i);
    listSetCurSel(list, chosen);
    if (chosen >= 0) sendMessage(list, ListBoxMsg::SetTopIndex, chosen);
}

void fillColors(FontDialogRun& run) {
    Window combo = dialogItem(run.dialog, idColor);
    int chosen = -1;
    for (int i = 0; i < standardColorCount; ++i) {
        listAddString(combo, standardColors[i].name);
        if (standardColors[i].color == run.font.color) chosen = i;
    }
    // A colour of its own keeps its place as the last entry.
    if (chosen < 0) chosen = listAddString(combo, "Custom");
    listSetCurSel(combo, chosen);
}

void onInit(FontDialogRun& run) {
    fillFamilies(run);
    fillColors(run);
    setDialogItemText(run.dialog, idSize, sizeText(run.font.pointSize10));
    // Bold is shown from 600 upwards, so a semi-bold description appears ticked.
    check(run.dialog, idBold, run.font.weight >= 600);
    check(run.dialog, idItalic, run.font.italic != 0);
    check(run.dialog, idUnderline, run.font.underline != 0);
}

void drawSample(const FontDialogRun& run, const DrawItemInfo& info) {
    Dc& dc = *info.dc;
    dc.fillRect(info.rect, 0xFFFFFF);
    dc.setPen({0x808080, 1, PenStyle::Solid});
    dc.setBrush({0, BrushStyle::Null});
    dc.rectangle(info.rect);
    // Clipping begins after the frame is drawn. A sample wider than the box gets a negative
    // centring offset, and the clip cuts it evenly on both sides.
    dc.intersectClip(info.rect);
    dc.setFont(fontSpecOf(run.font));
    dc.setTextColor(run.font.color);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    Size ext = dc.textExtent("AaBbYyZz");
    dc.textOut(info.rect.left + (info.rect.width() - ext.width) / 2,
               info.rect.top + (info.rect.height() - ext.height) / 2, "AaBbYyZz");
}

void onOk(FontDialogRun& run) {
    // Checked before readControls, which would silently keep the former size for a bad entry.
    // Returning without endDialog leaves the dialog open with the focus on the field to correct.
    if (!sizeField10(run.dialog)) {
        messageBox(run.dialog, "The size must be a number of points from 1 to 999.", run.title,
                   MsgBox::IconWarning);
        focusDialogItem(run.dialog, dialogItem(run.dialog, idSize));
        return;
    }
    readControls(run);
    endDialog(run.dialog, 1);
}

long fontProc(FontDialogRun& run, const Message& m) {
    // Has to come first: onInit and the other handlers find their controls through run.dialog,
    // which is empty until the first message arrives.
    run.dialog = m.window;
    if (m.id == DlgMsg::InitDialog) {
        onInit(run);
        return 1;
    }
    if (m.id == DlgMsg::DrawItem && m.data) {
        auto* info = static_cast<const DrawItemInfo*>(m.data);
        if (info->controlId != idSample || !info->dc) return 0;
        drawSample(run, *info);
        return 1;
    }
    if (m.id != Msg::Command) return 0;
    if (m.a == DlgId::Ok)
        onOk(run);
    else if (m.a == DlgId::Cancel)
        endDialog(run.dialog, 0);
    else
        readControls(run);
    return 1;
}

DialogTemplate fontTemplate(const std::string& title) {
    DialogTemplate t = dialogTemplate(title, 232, 150);
    addLabel(t, "&Font:", labelId, Rect::fromSize(6, 6, 110, 9));
    addControl(t, ControlClass::ListBox, "", idFamily, Rect::fromSize(6, 16, 116, 88),
               std::uint32_t(ListBoxStyle::Notify) | WinStyle::VScroll | WinStyle::Border |
                   WinStyle::TabStop | WinStyle::Group);
    addLabel(t, "&Size:", labelId, Rect::fromSize(128, 6, 40, 9));
    addEdit(t, idSize, Rect::fromSize(128, 16, 40, 12), WinStyle::Group);
    // Automatic check boxes flip themselves before their parent is told, so fontProc needs no
    // toggling code and readControls already sees the new state.
    std::uint32_t box = std::uint32_t(ButtonStyle::AutoCheckBox) | WinStyle::TabStop;
    addControl(t, ControlClass::Button, "Effects", labelId, Rect::fromSize(128, 32, 56, 48),
               ButtonStyle::GroupBox);
    addControl(t, ControlClass::Button, "&Bold", idBold, Rect::fromSize(134, 42, 44, 10),
               box | WinStyle::Group);
    addControl(t, ControlClass::Button, "&Italic", idItalic, Rect::fromSize(134, 54, 44, 10), box);
    addControl(t, ControlClass::Button, "&Underline", idUnderline, Rect::fromSize(134, 66, 46, 10),
               box);
    addLabel(t, "&Colour:", labelId, Rect::fromSize(128, 84, 56, 9));
    // The height of 90 covers the open list as well: on creation the combo box shrinks to one line
    // and keeps the rest as its drop height. No sort style is set, since the rows must match
    // standardColors.
    addControl(t, ControlClass::ComboBox, "", idColor, Rect::fromSize(128, 94, 56, 90),
               std::uint32_t(ComboBoxStyle::DropDownList) | WinStyle::VScroll | WinStyle::TabStop |
                   WinStyle::Group);
    addControl(t, ControlClass::Button, "", idSample, Rect::fromSize(6, 110, 178, 34),
               std::uint32_t(ButtonStyle::OwnerDraw) | WinStyle::Disabled);
    addButton(t, "OK", DlgId::Ok, Rect::fromSize(190, 16, 36, 14), true);
    addButton(t, "Cancel", DlgId::Cancel, Rect::fromSize(190, 34, 36, 14), false);
    return t;
}

} // namespace

int fontDialog(Window owner, const FontDialogOptions& options, FontDescription& font) {
    registerControlClasses();
    FontDialogRun run{font, installedFontFamilies(options.fixedOnly), options.title, {}};
    DialogTemplate t = fontTemplate(options.title);
    // The lambda holds run by reference, which is sound because the dialog is modal and run
    // outlives the call.
    int r = dialogBox(t.bytes(), owner, [&run](const Message& m) { return fontProc(run, m); });
    if (r != 1) return 0;
    font = run.font;
    return 1;
}

} // namespace plat
