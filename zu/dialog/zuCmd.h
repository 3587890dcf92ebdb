// The owner of dialog and command-bar items, and the zuCmd family of items built from table rows.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog/DialogTemplate.h"
#include "platform/draw/Color.h"
#include "platform/window/Message.h"
#include "zu/tables/CommandObject.h"
#include "zu/tables/zuPlacement.h"

namespace plat {
struct DrawItemInfo;
struct MeasureItemInfo;
} // namespace plat

class zuCmd;

// How codes of SetValue and SetItemValue. The colour items add 6-9.
namespace zuHow {
enum : int {
    CheckState = 0,
    Enabled = 1,
    Value = 2,
    Hidden = 3,
    ListChanged = 4,
    ListReplaced = 5,
    Red = 6,
    Green = 7,
    Blue = 8,
    ReadColor = 9,
};
} // namespace zuHow

// The size in pixels of an icon record (the `items` of Icon, IconButton and ToggleIconButton
// rows, a zuIcon). 0 when there is no record or its pixels cannot be decoded; such an Icon row
// is built as a Label.
struct zuIconInfo {
    int width = 0;
    int height = 0;
};
int zuIconMetrics(const void* icon, zuIconInfo* info);
// Paints an icon record with its top left at (x, y): a one-bit icon in black, on white unless
// it is transparent, where the background shows through.
void zuDrawIcon(const void* icon, plat::Dc* dc, int x, int y);
// Reads a colour record (the `items` of ColorButton and ColorLabel rows, a zuRGB) as 0xRRGGBB;
// no record reads as black.
plat::Color zuReadColor(const void* record);

// The owner of a list of items: a dialog, a tool bar or a status bar.
class zuCmdParent {
public:
    enum LayoutMode { DialogLayout = 0, ToolBarLayout = 1, StatusBarLayout = 2 };
    enum OwnerType { ToolBarOwner = 3, StatusBarOwner = 6, DialogOwner = 7 };

    explicit zuCmdParent(int layoutMode = DialogLayout);
    zuCmdParent(const zuCmdParent&) = delete;
    zuCmdParent& operator=(const zuCmdParent&) = delete;
    virtual ~zuCmdParent();
    // The command entry that items call when the user changed them.
    virtual void OnItem(int id, int value, int kind);
    // Copies a TextIn's text (at most max - 1 characters) and returns the length copied; an
    // empty string when no item has that id.
    virtual int GetText(int id, char* buf, int max);
    virtual int GetValue(int id);
    virtual void SetValue(int id, int value, int how);
    virtual void SetString(int id, const char* text);
    // Hides (0) or shows (1) every item inside the frame, recursively into frames inside it.
    virtual void ShowFrameItems(int frameId, int show);
    virtual zuCmd* CreateItem(const CommandObject* row);

    // The item with that id, or null.
    zuCmd* FindItem(int id) const;
    // The item whose control has that id (a spinner's edit field has one of its own).
    zuCmd* FindControl(int controlId) const;
    // The items in table order.
    std::vector<zuCmd*> Items() const;
    // A TextIn's whole text (empty when no item has that id).
    std::string GetTextString(int id) const;

    int LayoutModeOf() const { return layoutMode; }
    int OwnerTypeOf() const { return ownerType; }
    plat::Window Handle() const { return handle; }
    int ExtentRight() const { return extentRight; }
    int ExtentBottom() const { return extentBottom; }
    plat::DialogTemplate* Template() const { return tmpl.get(); }

    // Used by items while they are built.
    void GrowExtent(int right, int bottom);
    void AddItem(zuCmd* item);
    // Places an item of width w and height h by the row's frame, rightOf and below fields.
    void PlaceItem(zuCmd* item, int w, int h);
    // Appends an entry to the template and returns its offset (0 when refused).
    std::size_t AppendEntry(const plat::DialogItem& entry);

protected:
    // Deletes every item and starts a fresh template with this header.
    void ResetItems(const plat::DialogHeader& header);

    int layoutMode;
    zuCmd* items = nullptr; // newest first
    plat::Window handle{};
    std::unique_ptr<plat::DialogTemplate> tmpl;
    int spare = -1;
    int extentRight = 0;
    int extentBottom = 0;
    int ownerType = DialogOwner;

private:
    zuPlacer placer;
    std::vector<zuCmd*> placed; // the items in the order the placer saw them
};

// One item of a dialog or command bar, made from one row of its table.
class zuCmd {
public:
    zuCmd(zuCmdParent* owner, const CommandObject* row);
    zuCmd(const zuCmd&) = delete;
    zuCmd& operator=(const zuCmd&) = delete;
    virtual ~zuCmd();
    // Measures, places and appends the template entry; the maker calls it once after making.
    virtual void Build();
    virtual int GetItemValue(int id);
    // Puts back the value remembered when the dialog was shown.
    virtual void RestoreValue();
    virtual void RememberValue();
    virtual void SetItemValue(int value, int how);
    virtual void SetItemString(const char* text);
    virtual void OnNotify(int code, int extra);
    virtual int MeasureItem(int id, plat::MeasureItemInfo* info);
    virtual int DrawItem(int id, plat::DrawItemInfo* info);
    virtual plat::Window ItemWindow(int id);

    // Called by the owner when its window has been made: sets the control up from the item.
    virtual void InitControl();
    // Whether the item has a value the owner reads back (check boxes, lists, ...).
    virtual bool HasValue() const { return false; }
    // The control id a notification arrives with (a spinner's edit field has its own).
    virtual bool OwnsControl(int controlId) const { return controlId == id; }

    int Id() const { return id; }
    int Kind() const { return row.kind; }
    int Frame() const { return row.frame; }
    int Attrs() const { return row.attrs; }
    const CommandObject& Row() const { return row; }
    const std::string& Title() const { return title; }
    int Value() const { return value; }
    int X() const { return x; }
    int Y() const { return y; }
    int Width() const { return width; }
    int Height() const { return height; }
    std::size_t EntryOffset() const { return entryOffset; }
    zuCmdParent* Owner() const { return owner; }
    void SetPlace(int px, int py) { x = px, y = py; }
    void SetSize(int w, int h) { width = w, height = h; }

    zuCmd* next = nullptr; // the item made before this one

protected:
    // The group bits: tab stop and group in dialogs and status bars, group only in tool bars.
    std::uint32_t GroupStyle() const;
    std::uint32_t VisibleStyle() const;
    void Report(int reportedValue);
    // Places the item and appends its entry; y offset and entry height may differ from the slot.
    void PlaceAndAppend(int w, int h, const char* className, std::uint32_t style,
                        const std::string& entryTitle, int entryDy = 0, int entryH = -1);

    zuCmdParent* owner;
    std::string title; // a copy of the row's title; "" when it had none
    int sensitive;
    int id;
    CommandObject row; // a copy: the caller's table is never written or kept
    int remembered = 0;
    int value = 0;
    const void* data;
    int x = 0, y = 0, height = 0, width = 0;
    std::size_t entryOffset = 0;
};

// Makes the item for a row (the kinds the library does not support become a warning label) and
// builds it. The owner deletes it.
zuCmd* zuMakeCmd(zuCmdParent* owner, const CommandObject* row);

// The width of a text in dialog units by the library's table of character widths.
int zuTextWidth(const std::string& text);
// The number of lines of a text (LF or CR separate) and the length of its longest line.
int zuTextLines(const std::string& text, int* longest);
