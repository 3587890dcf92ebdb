// Dialog templates as a block of bytes (a header and one entry per control), and dialog units.
#pragma once

#include "platform/draw/Dc.h"
#include "platform/draw/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Window-style bits of template headers and entries. The low 16 bits of an entry's style are
// the control class's own (button kinds, edit options, ...) and pass through untouched.
namespace WinStyle {
enum : std::uint32_t {
    Popup = 0x80000000,
    Child = 0x40000000,
    Visible = 0x10000000,
    Disabled = 0x08000000,
    Caption = 0x00C00000, // a title bar (it includes the border)
    Border = 0x00800000,
    VScroll = 0x00200000,
    HScroll = 0x00100000,
    SysMenu = 0x00080000, // a system menu; every dialog with a caption has its close box
    Group = 0x00020000,   // the first control of a group
    TabStop = 0x00010000, // Tab stops at the control
};
} // namespace WinStyle

// Bits of the header's style that only dialogs have.
namespace DlgStyle {
enum : std::uint32_t {
    SetFont = 0x40,        // the header names a font (its size and face follow the title)
    ModalFrame = 0x80,     // the thick frame of a modal dialog
    CenterOnOwner = 0x800, // centred over the owner's window instead of at x, y
};
} // namespace DlgStyle

// The header as a record. Sizes and positions are in dialog units.
struct DialogHeader {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int count = 0; // the number of entries (kept by the builder)
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string title{};
    int pointSize = 8;         // only with DlgStyle::SetFont
    std::string face = "Helv"; // only with DlgStyle::SetFont
    friend bool operator==(const DialogHeader&, const DialogHeader&) = default;
};

// One control entry as a record. Class name and title are Windows-1252 bytes; in the block they
// are 16-bit characters, each byte copied one to one.
struct DialogItem {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    int id = 0;
    std::string className{};
    std::string title{};
    std::vector<std::uint8_t> data{}; // creation data handed to the control at its creation
    friend bool operator==(const DialogItem&, const DialogItem&) = default;
};

// Layout of the block, all numbers little-endian:
//   header: style u32, exStyle u32, count u16, x, y, cx, cy i16 each, menu u16 (0), class u16 (0),
//           title as 16-bit characters ending in 0, and with SetFont the point size u16 and the
//           face as 16-bit characters ending in 0; padded to a multiple of 4.
//   entry:  style u32, exStyle u32, x, y, cx, cy i16 each, id u16, class and title as 16-bit
//           characters ending in 0, creation-data length u16 and that many bytes; every entry
//           starts at a multiple of 4.
// Positions and sizes must fit in 16 bits; ids are 0..65535.
inline constexpr std::size_t dialogHeaderFixedSize = 18; // up to the menu field
inline constexpr std::size_t dialogItemFixedSize = 18;   // up to the class name

// Builds a template block. Every operation returns 1 when done and 0 when refused (values that
// do not fit, an offset that names no entry); a refused entry leaves the block as it was.
class DialogTemplate {
public:
    // Starts a new block with this header (its count is ignored: entries count themselves).
    explicit DialogTemplate(const DialogHeader& header);

    // Appends an entry and returns its offset in the block (always a multiple of 4, never 0),
    // or 0 when it was refused.
    std::size_t addItem(const DialogItem& item);
    // Patches the size of the entry at an offset that addItem returned (frames grow as their
    // contents are added).
    int setItemSize(std::size_t offset, int cx, int cy);
    int setItemPosition(std::size_t offset, int x, int y);
    // Patches the header's size.
    int setSize(int cx, int cy);

    int count() const { return count_; }
    std::span<const std::uint8_t> bytes() const { return block_; }
    std::size_t size() const { return block_.size(); }

private:
    std::vector<std::uint8_t> block_;
    std::vector<std::size_t> offsets_;
    int count_ = 0;
};

// A block read back. Reading checks every length and alignment; a block that is cut short,
// misaligned or holds a count that its entries do not fill is refused as a whole.
struct ParsedTemplate {
    DialogHeader header{};
    std::vector<DialogItem> items{};
};
int parseDialogTemplate(std::span<const std::uint8_t> block, ParsedTemplate& out);

// Dialog units. A dialog's base units are the average character width and the character height
// of its font in pixels: a horizontal unit is a quarter of the first, a vertical unit an eighth
// of the second. The average width is that of the 52 letters A-Z and a-z, rounded.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;
};
// The base units of a font as a dialog uses it (points at 96 dots per inch).
DialogUnits dialogUnitsOf(const FontSpec& font);
// The base units of a header: its own font with SetFont, else 8-point "Helv".
DialogUnits dialogUnitsOf(const DialogHeader& header);
// Dialog units to pixels and back (rounded towards zero as the conversion of positions is).
int unitsToPixelsX(const DialogUnits& u, int x);
int unitsToPixelsY(const DialogUnits& u, int y);
int pixelsToUnitsX(const DialogUnits& u, int px);
int pixelsToUnitsY(const DialogUnits& u, int py);
Rect unitsToPixels(const DialogUnits& u, const Rect& r);

} // namespace plat
