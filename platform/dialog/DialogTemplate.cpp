// Writing and reading dialog template blocks, and the base units of dialog fonts.
#include "platform/dialog/DialogTemplate.h"

#include "platform/draw/Surface.h"

#include <algorithm>
#include <map>

namespace plat {

namespace {

bool fits16(int v) {
    return v >= -32768 && v <= 32767;
}

void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Texts are written as 16-bit characters, each byte copied one to one, ending in 0. A zero byte
// inside the text would end it early, so the text stops there.
void putText(std::vector<std::uint8_t>& b, std::string_view s) {
    for (char c : s) {
        if (c == 0) break;
        put16(b, std::uint8_t(c));
    }
    put16(b, 0);
}

void padTo4(std::vector<std::uint8_t>& b) {
    while (b.size() % 4 != 0)
        b.push_back(0);
}

void patch16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
    b[at] = std::uint8_t(unsigned(v) & 0xFF);
    b[at + 1] = std::uint8_t((unsigned(v) >> 8) & 0xFF);
}

// The header's fields after the two style words: count, x, y, cx, cy.
constexpr std::size_t headerCountAt = 8;
constexpr std::size_t headerSizeAt = 14;
// The entry's fields after the two style words: x, y, cx, cy.
constexpr std::size_t itemPositionAt = 8;
constexpr std::size_t itemSizeAt = 12;

} // namespace

DialogTemplate::DialogTemplate(const DialogHeader& h) {
    put32(block_, h.style);
    put32(block_, h.exStyle);
    put16(block_, 0);
    for (int v : {h.x, h.y, h.cx, h.cy})
        put16(block_, unsigned(fits16(v) ? v : 0));
    put16(block_, 0); // no menu
    put16(block_, 0); // the standard dialog class
    putText(block_, h.title);
    if (h.style & DlgStyle::SetFont) {
        put16(block_, unsigned(h.pointSize > 0 && h.pointSize < 0x10000 ? h.pointSize : 8));
        putText(block_, h.face);
    }
    padTo4(block_);
}

std::size_t DialogTemplate::addItem(const DialogItem& it) {
    for (int v : {it.x, it.y, it.cx, it.cy})
        if (!fits16(v)) return 0;
    if (it.id < 0 || it.id > 0xFFFF || it.data.size() > 0xFFFF || count_ >= 0xFFFF) return 0;
    std::size_t at = block_.size();
    put32(block_, it.style);
    put32(block_, it.exStyle);
    for (int v : {it.x, it.y, it.cx, it.cy})
        put16(block_, unsigned(v));
    put16(block_, unsigned(it.id));
    putText(block_, it.className);
    putText(block_, it.title);
    put16(block_, unsigned(it.data.size()));
    block_.insert(block_.end(), it.data.begin(), it.data.end());
    padTo4(block_);
    offsets_.push_back(at);
    ++count_;
    patch16(block_, headerCountAt, count_);
    return at;
}

int DialogTemplate::setItemSize(std::size_t offset, int cx, int cy) {
    if (!fits16(cx) || !fits16(cy)) return 0;
    if (std::find(offsets_.begin(), offsets_.end(), offset) == offsets_.end()) return 0;
    patch16(block_, offset + itemSizeAt, cx);
    patch16(block_, offset + itemSizeAt + 2, cy);
    return 1;
}

int DialogTemplate::setItemPosition(std::size_t offset, int x, int y) {
    if (!fits16(x) || !fits16(y)) return 0;
    if (std::find(offsets_.begin(), offsets_.end(), offset) == offsets_.end()) return 0;
    patch16(block_, offset + itemPositionAt, x);
    patch16(block_, offset + itemPositionAt + 2, y);
    return 1;
}

int DialogTemplate::setSize(int cx, int cy) {
    if (!fits16(cx) || !fits16(cy)) return 0;
    patch16(block_, headerSizeAt, cx);
    patch16(block_, headerSizeAt + 2, cy);
    return 1;
}

namespace {

// Reads a block front to back; any read past the end marks the whole read as failed.
struct Reader {
    std::span<const std::uint8_t> b;
    std::size_t at = 0;
    bool ok = true;

    unsigned u16() {
        if (at + 2 > b.size()) {
            ok = false;
            return 0;
        }
        unsigned v = b[at] | (unsigned(b[at + 1]) << 8);
        at += 2;
        return v;
    }
    int i16() { return int(std::int16_t(std::uint16_t(u16()))); }
    std::uint32_t u32() {
        std::uint32_t lo = u16();
        return lo | (std::uint32_t(u16()) << 16);
    }
    // A text of 16-bit characters; those above 255 cannot come from the writer and become '?'.
    std::string text() {
        std::string s;
        while (ok) {
            unsigned c = u16();
            if (!ok || c == 0) break;
            s.push_back(c > 0xFF ? '?' : char(c));
        }
        return s;
    }
    void align4() { at = (at + 3) & ~std::size_t(3); }
};

bool readHeader(Reader& r, DialogHeader& h) {
    h.style = r.u32();
    h.exStyle = r.u32();
    h.count = int(r.u16());
    h.x = r.i16();
    h.y = r.i16();
    h.cx = r.i16();
    h.cy = r.i16();
    // Menus and dialog classes other than the standard one are not supported.
    if (r.u16() != 0 || r.u16() != 0) return false;
    h.title = r.text();
    if (h.style & DlgStyle::SetFont) {
        h.pointSize = int(r.u16());
        h.face = r.text();
    }
    return r.ok;
}

bool readItem(Reader& r, DialogItem& it) {
    r.align4();
    it.style = r.u32();
    it.exStyle = r.u32();
    it.x = r.i16();
    it.y = r.i16();
    it.cx = r.i16();
    it.cy = r.i16();
    it.id = int(r.u16());
    it.className = r.text();
    it.title = r.text();
    std::size_t n = r.u16();
    if (!r.ok || r.at + n > r.b.size()) return false;
    it.data.assign(r.b.begin() + long(r.at), r.b.begin() + long(r.at + n));
    r.at += n;
    return true;
}

} // namespace

int parseDialogTemplate(std::span<const std::uint8_t> block, ParsedTemplate& out) {
    Reader r{block};
    ParsedTemplate p;
    if (!readHeader(r, p.header)) return 0;
    for (int i = 0; i < p.header.count; ++i) {
        DialogItem it;
        if (!readItem(r, it)) return 0;
        p.items.push_back(std::move(it));
    }
    out = std::move(p);
    return 1;
}

namespace {

DialogUnits measureUnits(const FontSpec& font) {
    Surface scratch(4, 4, 0xFFFFFF);
    Dc dc(scratch);
    dc.setFont(font);
    Size letters = dc.textExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    DialogUnits u;
    u.baseX = std::max(1, (letters.width / 26 + 1) / 2);
    u.baseY = std::max(1, dc.fontMetrics().height);
    return u;
}

} // namespace

DialogUnits dialogUnitsOf(const FontSpec& font) {
    // Measuring needs a font look-up; dialogs ask for the same few fonts again and again.
    static std::map<std::pair<std::string, int>, DialogUnits> cache;
    auto key = std::make_pair(font.face + (font.weight >= 600 ? "/b" : ""), font.size);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    DialogUnits u = measureUnits(font);
    cache.emplace(key, u);
    return u;
}

DialogUnits dialogUnitsOf(const DialogHeader& h) {
    FontSpec f;
    f.face = "Helv";
    f.size = 8;
    if ((h.style & DlgStyle::SetFont) && h.pointSize > 0 && h.pointSize < 200) {
        if (!h.face.empty()) f.face = h.face;
        f.size = h.pointSize;
    }
    return dialogUnitsOf(f);
}

int unitsToPixelsX(const DialogUnits& u, int x) {
    return int((long long)x * u.baseX / 4);
}

int unitsToPixelsY(const DialogUnits& u, int y) {
    return int((long long)y * u.baseY / 8);
}

int pixelsToUnitsX(const DialogUnits& u, int px) {
    return u.baseX > 0 ? int((long long)px * 4 / u.baseX) : 0;
}

int pixelsToUnitsY(const DialogUnits& u, int py) {
    return u.baseY > 0 ? int((long long)py * 8 / u.baseY) : 0;
}

Rect unitsToPixels(const DialogUnits& u, const Rect& r) {
    return {unitsToPixelsX(u, r.left), unitsToPixelsY(u, r.top), unitsToPixelsX(u, r.right),
            unitsToPixelsY(u, r.bottom)};
}

} // namespace plat
