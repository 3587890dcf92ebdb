// The item owner, the root of the item family, placement of items and the text measures.
#include "zu/dialog/zuCmd.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/Dc.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/draw/zuColor.h"
#include "zu/draw/zuDrawTools.h"

using namespace CmdAttr;

namespace {

// Widths in dialog units of the characters 32 to 126.
constexpr char charWidths[] = "2234453233342323"
                              "4444444444"
                              "2244446"
                              "55555455244465555555557454"
                              "333443"
                              "44444244224254444342445444"
                              "3235";
// sizeof counts the closing NUL, so 95 is one digit for each code from 32 to 126. A digit lost
// from any row would shift the widths after it and let zuTextWidth read past the table.
static_assert(sizeof(charWidths) - 1 == 95);

} // namespace

// On failure it returns 0 and leaves info as it was, so the result must be checked before the
// sizes are used.
int zuIconMetrics(const void* record, zuIconInfo* info) {
    auto* icon = static_cast<const zuIcon*>(record);
    if (!icon || !info || !icon->Bitmaps()) return 0;
    info->width = icon->GetWidth();
    info->height = icon->GetHeight();
    return 1;
}

void zuDrawIcon(const void* record, plat::Dc* dc, int x, int y) {
    auto* icon = static_cast<const zuIcon*>(record);
    const plat::Bitmap* bmp = icon ? icon->Bitmaps() : nullptr;
    if (!bmp || !dc) return;
    // An opaque one-bit icon is black on white; a transparent one keeps what lies below.
    if (bmp->depth() == 1 && icon->GetKind() != 1)
        dc->fillRect(plat::Rect::fromSize(x, y, bmp->width(), bmp->height()), 0xFFFFFF);
    dc->drawBitmap(x, y, *bmp, 0x000000);
}

plat::Color zuReadColor(const void* record) {
    return record ? static_cast<const zuRGB*>(record)->Plat() : 0x000000;
}

int zuTextWidth(const std::string& text) {
    int w = 0;
    // Bytes are taken as unsigned so that those above 127 fail the range test instead of giving a
    // negative index. They count 4 each, as control characters do. "Hi" is 5 + 2 = 7.
    for (unsigned char c : text)
        w += (c >= 32 && c <= 126) ? charWidths[c - 32] - '0' : 4;
    return w;
}

int zuTextLines(const std::string& text, int* longest) {
    int lines = text.empty() ? 0 : 1, run = 0, most = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') {
            most = std::max(most, ++run);
            continue;
        }
        // A CR LF pair ends one line, not two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        run = 0;
        // A break starts a new line only when text follows it: "ab\r\ncde\n" is 2 lines with a
        // longest of 3, and "\n" alone is 1 line.
        if (i + 1 < text.size()) ++lines;
    }
    if (longest) *longest = most;
    return lines;
}

zuCmdParent::zuCmdParent(int layoutMode) : layoutMode(layoutMode), placer(layoutMode) {
    // The same starting margin as in ResetItems; the two must agree, or a refilled status bar
    // would differ in size from a new one.
    if (layoutMode == StatusBarLayout) extentRight = extentBottom = 4;
    ownerType = layoutMode == ToolBarLayout     ? ToolBarOwner
                : layoutMode == StatusBarLayout ? StatusBarOwner
                                                : DialogOwner;
    tmpl = std::make_unique<plat::DialogTemplate>(plat::DialogHeader{});
}

zuCmdParent::~zuCmdParent() {
    ResetItems(plat::DialogHeader{});
}

void zuCmdParent::ResetItems(const plat::DialogHeader& header) {
    while (items) {
        // The link is read before the delete, since it lives in the item.
        zuCmd* next = items->next;
        delete items;
        items = next;
    }
    tmpl = std::make_unique<plat::DialogTemplate>(header);
    extentRight = extentBottom = layoutMode == StatusBarLayout ? 4 : 0;
    placer = zuPlacer(layoutMode);
    // These pointers now refer to deleted items, and the fresh placer has seen none, so both start
    // again together.
    placed.clear();
}

void zuCmdParent::OnItem(int, int, int) {}

int zuCmdParent::GetText(int id, char* buf, int max) {
    if (!buf || max <= 0) return 0;
    std::string text = GetTextString(id);
    // max counts the closing NUL: "hello" with max 4 stores "hel" and returns 3. The cut is by
    // bytes and may fall inside a UTF-8 character.
    int n = std::min<int>(int(text.size()), max - 1);
    std::memcpy(buf, text.data(), std::size_t(n));
    buf[n] = 0;
    return n;
}

int zuCmdParent::GetValue(int id) {
    zuCmd* it = FindItem(id);
    return it ? it->GetItemValue(id) : 0;
}

void zuCmdParent::SetValue(int id, int value, int how) {
    if (zuCmd* it = FindItem(id)) it->SetItemValue(value, how);
}

void zuCmdParent::SetString(int id, const char* text) {
    if (zuCmd* it = FindItem(id)) it->SetItemString(text ? text : "");
}

void zuCmdParent::ShowFrameItems(int frameId, int show) {
    // Frames nest as a tree (a row refers only to rows above it), so the walk ends.
    for (zuCmd* it = items; it; it = it->next) {
        // The frame itself keeps its state; only its contents change. Skipping it also stops a
        // frame that names itself as its frame from recursing forever.
        if (it->Frame() != frameId || it->Id() == frameId) continue;
        // The sense turns round here: show is 1 for visible, while the Hidden code takes 0 for
        // visible.
        it->SetItemValue(show ? 0 : 1, zuHow::Hidden);
        int k = it->Kind();
        if (k == CmdKind::Frame || k == CmdKind::ToggleFrame) ShowFrameItems(it->Id(), show);
    }
}

zuCmd* zuCmdParent::CreateItem(const CommandObject* row) {
    return zuMakeCmd(this, row);
}

zuCmd* zuCmdParent::FindItem(int id) const {
    // The list runs newest first, so when two items share an id the one added last is found.
    for (zuCmd* it = items; it; it = it->next)
        if (it->Id() == id) return it;
    return nullptr;
}

zuCmd* zuCmdParent::FindControl(int controlId) const {
    for (zuCmd* it = items; it; it = it->next)
        if (it->OwnsControl(controlId)) return it;
    return nullptr;
}

std::vector<zuCmd*> zuCmdParent::Items() const {
    std::vector<zuCmd*> out;
    for (zuCmd* it = items; it; it = it->next)
        out.push_back(it);
    std::reverse(out.begin(), out.end());
    return out;
}

std::string zuCmdParent::GetTextString(int id) const {
    zuCmd* it = FindItem(id);
    if (!it || it->Kind() != CmdKind::TextIn) return {};
    // The row's kind alone does not prove the class, as CreateItem can be overridden; the cast
    // checks it before Text is called.
    auto* t = dynamic_cast<const zuTextInCmd*>(it);
    return t ? t->Text() : std::string{};
}

void zuCmdParent::GrowExtent(int right, int bottom) {
    extentRight = std::max(extentRight, right);
    extentBottom = std::max(extentBottom, bottom);
}

// From here on the owner holds the item, and ResetItems deletes it.
void zuCmdParent::AddItem(zuCmd* item) {
    item->next = items;
    items = item;
}

std::size_t zuCmdParent::AppendEntry(const plat::DialogItem& entry) {
    return tmpl ? tmpl->addItem(entry) : 0;
}

// Only the title and the row are copied. data still points at the caller's record, which must live
// as long as the item uses it. Of sensitive only the lowest bit counts.
zuCmd::zuCmd(zuCmdParent* owner, const CommandObject* r)
    : owner(owner), title(r->title ? r->title : ""), sensitive(r->sensitive & 1), id(r->id),
      row(*r), value(r->value), data(r->items) {
    // The row is kept as a copy whose title points at the item's own text.
    row.title = title.c_str();
}

zuCmd::~zuCmd() = default;

void zuCmd::Build() {
    // The slot is 4 units per byte of title plus 8, so "Name" gets 24 by 14. The text sits 3 down
    // and is 11 high, which ends it at the slot's bottom.
    PlaceAndAppend(4 * int(title.size()) + 8, 14, plat::ControlClass::Static,
                   plat::StaticStyle::LeftNoWordWrap | VisibleStyle(), title, 3, 11);
}

int zuCmd::GetItemValue(int itemId) {
    return itemId == id ? value : -1;
}

void zuCmd::RestoreValue() {
    // Only the field changes; the control on screen is not touched here.
    value = remembered;
}

void zuCmd::RememberValue() {
    remembered = value;
}

// Enabled is recorded even before there is a window, while Hidden acts only on an existing one.
// This base version ignores the other codes.
void zuCmd::SetItemValue(int v, int how) {
    plat::Window w = ItemWindow(id);
    if (how == zuHow::Enabled) {
        sensitive = v ? 1 : 0;
        if (w) plat::enableWindow(w, sensitive != 0);
    } else if (how == zuHow::Hidden) {
        if (w) plat::showWindow(w, v == 0);
    }
}

void zuCmd::SetItemString(const char*) {}

void zuCmd::OnNotify(int, int) {
    // Sends the value from the table row, which stays fixed, not the item's current value.
    Report(row.value);
}

int zuCmd::MeasureItem(int, plat::MeasureItemInfo*) {
    return 0;
}

int zuCmd::DrawItem(int, plat::DrawItemInfo*) {
    return 0;
}

plat::Window zuCmd::ItemWindow(int controlId) {
    plat::Window d = owner ? owner->Handle() : plat::Window{};
    // Before the owner has its window this gives an empty handle, which callers test to skip work
    // on the control.
    return d ? plat::dialogItem(d, controlId) : plat::Window{};
}

void zuCmd::InitControl() {
    // A window found here implies a non-null owner, so owner needs no test of its own.
    if (ItemWindow(id)) plat::setDialogItemText(owner->Handle(), id, title);
}

std::uint32_t zuCmd::GroupStyle() const {
    using namespace plat::WinStyle;
    bool toolBar = owner && owner->LayoutModeOf() == zuCmdParent::ToolBarLayout;
    return toolBar ? Group : (TabStop | Group);
}

std::uint32_t zuCmd::VisibleStyle() const {
    // Hidden here is the row attribute from CmdAttr, not the how code zuHow::Hidden.
    return (row.attrs & Hidden) ? 0u : std::uint32_t(plat::WinStyle::Visible);
}

void zuCmd::Report(int reportedValue) {
    if (owner) owner->OnItem(id, reportedValue, row.kind);
}

void zuCmd::PlaceAndAppend(int w, int h, const char* className, std::uint32_t style,
                           const std::string& entryTitle, int entryDy, int entryH) {
    // Placement comes first because the entry below reads the x and y it settles. The owner must
    // not be null here.
    owner->PlaceItem(this, w, h);
    plat::DialogItem e;
    e.style = style | plat::WinStyle::Child;
    e.x = x;
    e.y = y + entryDy;
    e.cx = w;
    // A negative entryH means the control is as high as its slot.
    e.cy = entryH < 0 ? h : entryH;
    e.id = id;
    e.className = className;
    e.title = entryTitle;
    entryOffset = owner->AppendEntry(e);
}
