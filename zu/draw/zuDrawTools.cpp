// The pen, brush, font and icon value classes, and the font's text form.
#include "zu/draw/zuDrawTools.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

// Turns stored drawing attributes into the platform layer's pens, brushes, font requests and
// bitmaps, and writes fonts to text and back. Pens and brushes fill in their system object on
// first request and reuse it until a setter clears the made flag; an icon tries to decode its data
// only once. Fonts cache nothing: Spec works out a request on each call, taking the face from
// FaceOf, which Describe also uses when ToText writes a font out. FromText checks the whole text
// before it assigns a member, then has FamilyOf turn the description back into a family number.
const plat::Pen& zuPen::SysPen() const {
    if (made) return sys;
    sys.color = color.Plat();
    sys.width = std::max(width, 1);
    switch (style) {
    case 2:
        sys.style = plat::PenStyle::Null;
        break;
    case 9:
        sys.style = plat::PenStyle::Dash;
        break;
    case 10:
        sys.style = plat::PenStyle::Dot;
        break;
    case 11:
        sys.style = plat::PenStyle::DashDot;
        break;
    default:
        sys.style = plat::PenStyle::Solid;
        break;
    }
    // Broken lines are always one pixel wide.
    if (style >= 9 && style <= 11) sys.width = 1;
    made = true;
    return sys;
}

const plat::Brush& zuBrush::SysBrush() const {
    if (made) return sys;
    using S = plat::BrushStyle;
    static const S hatch[] = {
        S::Null,  S::Horizontal,   S::Vertical, S::ForwardDiagonal, S::BackwardDiagonal,
        S::Cross, S::DiagonalCross};
    sys.color = color.Plat();
    // The table begins at style 2, so style 5 reads hatch[3], ForwardDiagonal; the range test
    // keeps the index within 0 to 6.
    sys.style = style >= 2 && style <= 8 ? hatch[style - 2] : S::Solid;
    made = true;
    return sys;
}

void zuFont::SetLogFont(const zuLogFont& lf) {
    logFont = lf;
    // Forces a terminator, since FaceOf and ToText read the name as a C string; a name filling all
    // 32 bytes loses its last character.
    logFont.faceName[sizeof logFont.faceName - 1] = 0;
    family = 7;
}

namespace {

// The described name counts only for family 7, where an empty one falls back to Courier New.
// Describe can pass "" because it has already returned for that family.
const char* FaceOf(int family, bool printer, const char* described) {
    switch (family) {
    case 2:
        return printer ? "Arial" : plat::systemFace;
    case 3:
        return "Times New Roman";
    case 4:
        return "Arial";
    case 5:
        return "Courier New";
    case 6:
        return "Wingdings";
    case 7:
        return described[0] ? described : "Courier New";
    default:
        return printer ? "Courier New" : plat::systemFixedFace;
    }
}

} // namespace

plat::FontSpec zuFont::Spec(bool printer, int dpi) const {
    plat::FontSpec spec;
    spec.face = FaceOf(family, printer, logFont.faceName);
    int size = std::clamp(pointSize, 1, maxPointSize);
    spec.inPixels = true;
    // At 96 dpi a 10 point font is 10 * 96 / 72 = 13 pixels on screen; on a printer it is 10 * 12
    // / 10 = 12 units and dpi plays no part. The outer max keeps 1 point at a dpi below 72 from
    // rounding down to 0.
    spec.size = std::max(printer ? size * 12 / 10 : size * std::max(dpi, 1) / 72, 1);
    spec.italic = style == 10;
    spec.weight = weight == 8 ? 400 : weight == 9 ? 700 : 0;
    spec.underline = underline != 0;
    spec.angle = angle;
    // A described font takes its weight from the description alone, while italic and underline
    // apply if either side asks for them. Size and angle still come from the font's own members.
    if (family == 7) {
        spec.weight = std::clamp(logFont.weight, 0, 900);
        spec.italic = spec.italic || logFont.italic != 0;
        spec.underline = spec.underline || logFont.underline != 0;
    }
    return spec;
}

// The description a font of a known family stands for, so that every font has a text form.
zuLogFont zuFont::Describe() const {
    if (family == 7) return logFont;
    zuLogFont lf;
    static const int pitch[] = {16, 32, 48, 80};
    // Uses a fixed 96 dpi, so the text form does not depend on the screen: 10 points gives -960 /
    // 72 = -13.
    lf.height = -std::clamp(pointSize, 1, maxPointSize) * 96 / 72;
    lf.escapement = lf.orientation = angle * 10;
    lf.weight = weight == 9 ? 700 : 400;
    lf.italic = style == 10;
    lf.underline = underline != 0;
    lf.charSet = family == 6 ? symbolCharSet : 0;
    // These pitch values are the ones FamilyOf compares, so families 3 to 6 survive a round trip
    // through text. 49 matches none of them, so other families read back as 7.
    lf.pitchAndFamily =
        static_cast<unsigned char>(family >= 3 && family <= 6 ? pitch[family - 3] : 49);
    const char* face = FaceOf(family, false, "");
    std::strncpy(lf.faceName, face, sizeof lf.faceName - 1);
    return lf;
}

// Writes 13 description numbers, the colour and the point size, each closed by a semicolon. The
// face comes last without one, the layout SplitFontText expects.
std::string zuFont::ToText() const {
    zuLogFont lf = Describe();
    std::string s;
    for (int v : {lf.height, lf.width, lf.escapement, lf.orientation, lf.weight})
        s += std::to_string(v) + ';';
    for (unsigned char v : {lf.italic, lf.underline, lf.strikeOut, lf.charSet, lf.outPrecision,
                            lf.clipPrecision, lf.quality, lf.pitchAndFamily})
        s += std::to_string(int(v)) + ';';
    s += std::to_string(color.Sys()) + ';';
    s += std::to_string(std::clamp(pointSize, 1, maxPointSize) * 10) + ';';
    return s + lf.faceName;
}

namespace {

// One decimal field within [lo, hi]; false when it is empty, not a number or out of bounds.
bool Field(std::string_view text, long lo, long hi, long& out) {
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "12a"; a number too large for long is reported through ec.
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Splits off the 15 numeric fields; the face name is the rest of the text.
bool SplitFontText(std::string_view text, std::vector<std::string_view>& fields,
                   std::string_view& face) {
    for (int i = 0; i < 15; ++i) {
        size_t semi = text.find(';');
        if (semi == std::string_view::npos) return false;
        fields.push_back(text.substr(0, semi));
        text.remove_prefix(semi + 1);
    }
    face = text;
    // At most 31 characters pass, which leaves room for the terminating zero in
    // zuLogFont::faceName.
    if (face.empty() || face.size() >= sizeof zuLogFont::faceName) return false;
    return std::all_of(face.begin(), face.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 32 && u != 127 && c != ';';
    });
}

// The known face a description stands for (3 to 6), or 7 when it is another font.
int FamilyOf(const zuLogFont& lf) {
    std::string_view face = lf.faceName;
    // Families 3 to 6 can express only weights 400 and 700 and no strikeout, so a description with
    // weight 600, say, stays family 7 to keep it.
    if ((lf.weight != 400 && lf.weight != 700) || lf.strikeOut) return 7;
    if (lf.pitchAndFamily == 16 && face == "Times New Roman") return 3;
    if (lf.pitchAndFamily == 32 && face == "Arial") return 4;
    if (lf.pitchAndFamily == 48 && face == "Courier New") return 5;
    if (lf.pitchAndFamily == 80 && face == "Wingdings" && lf.charSet == zuFont::symbolCharSet)
        return 6;
    return 7;
}

} // namespace

int zuFont::FromText(std::string_view text) {
    std::vector<std::string_view> f;
    std::string_view face;
    if (!SplitFontText(text, f, face)) return 0;
    // Bounds that any real screen or printer font keeps within.
    static const long lo[15] = {-2000, 0, -3600, -3600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};
    static const long hi[15] = {2000, 2000, 3600, 3600,     1000,
                                255,  255,  255,  255,      255,
                                255,  255,  255,  0xFFFFFF, maxPointSize * 10};
    long v[15];
    for (int i = 0; i < 15; ++i)
        if (!Field(f[size_t(i)], lo[i], hi[i], v[i])) return 0;
    zuLogFont lf;
    lf.height = int(v[0]), lf.width = int(v[1]), lf.escapement = int(v[2]);
    lf.orientation = int(v[3]), lf.weight = int(v[4]);
    unsigned char* bytes[8] = {&lf.italic,  &lf.underline,     &lf.strikeOut,
                               &lf.charSet, &lf.outPrecision,  &lf.clipPrecision,
                               &lf.quality, &lf.pitchAndFamily};
    // The first three bytes are flags and collapse to 0 or 1; the other five are stored as read.
    for (int i = 0; i < 8; ++i)
        *bytes[i] = static_cast<unsigned char>(i < 3 ? v[5 + i] != 0 : v[5 + i]);
    // copy adds no terminator; the zeroed array and the length limit in SplitFontText supply it.
    face.copy(lf.faceName, face.size());
    logFont = lf;
    family = FamilyOf(lf);
    style = lf.italic ? 10 : 8;
    weight = lf.weight == 700 ? 9 : 8;
    underline = lf.underline;
    angle = lf.escapement / 10;
    pointSize = std::max(int(v[14]) / 10, 1);
    SetColor(zuRGB::FromSys(static_cast<unsigned long>(v[13])));
    return 1;
}

const plat::Bitmap* zuIcon::Bitmaps() const {
    if (!tried) {
        // Set before decoding, so unusable data is not decoded again on each call.
        tried = true;
        plat::Bitmap bmp;
        if (data && plat::Bitmap::fromData(depth, width, height, {data, size}, kind == 1, bmp))
            built = std::move(bmp);
    }
    return built ? &*built : nullptr;
}
