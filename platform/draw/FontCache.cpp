// Font resolution: the faces the library names mapped to installed ones, with cached metrics.
#include "platform/draw/FontCache.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

namespace {

// Characters 0x80-0x9F of Windows-1252; the five unused codes show the replacement character.
constexpr char32_t cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

const std::vector<std::string> monoFaces = {"DejaVu Sans Mono", "Liberation Mono", "monospace"};
const std::vector<std::string> sansFaces = {"DejaVu Sans", "Liberation Sans", "sans-serif"};
const std::vector<std::string> serifFaces = {"DejaVu Serif", "Liberation Serif", "serif"};
const std::vector<std::string> symbolFaces = {"OpenSymbol", "Symbola", "Standard Symbols PS",
                                              "DejaVu Sans", "sans-serif"};

// The installed families to try for a face name, best first. A name that is not one of the
// library's own goes to fontconfig as it is, with the sans face behind it.
std::vector<std::string> candidatesFor(const std::string& face, bool& mapped) {
    std::string f = lower(face);
    mapped = true;
    if (f == "courier new" || f == "courier" || f == lower(systemFixedFace) || f == "fixedsys" ||
        f == "terminal" || f == "lucida console" || f.empty())
        return monoFaces;
    if (f == "arial" || f == "helv" || f == "helvetica" || f == lower(systemFace) ||
        f == "ms sans serif" || f == "ms shell dlg" || f == "tahoma")
        return sansFaces;
    if (f == "times new roman" || f == "times" || f == "tms rmn" || f == "ms serif")
        return serifFaces;
    if (f == "wingdings" || f == "symbol" || f == "webdings") return symbolFaces;
    mapped = false;
    std::vector<std::string> list{face};
    list.insert(list.end(), sansFaces.begin(), sansFaces.end());
    return list;
}

bool isGeneric(const std::string& name) {
    return name == "monospace" || name == "sans-serif" || name == "serif";
}

bool hasFamily(FcPattern* p, const std::string& want) {
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
        if (lower(reinterpret_cast<const char*>(fam)) == lower(want)) return true;
    return false;
}

// The installed font for one family name, or null when fontconfig would only substitute.
FcPattern* matchFamily(const std::string& family, int weight, bool italic, double px) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (weight > 0) FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pat, FC_PIXEL_SIZE, px);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (found && (isGeneric(family) || hasFamily(found, family))) return found;
    if (found) FcPatternDestroy(found);
    return nullptr;
}

cairo_font_options_t* textOptions() {
    static cairo_font_options_t* opts = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        // Whole-pixel advances keep a fixed-pitch grid exact and text widths additive.
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        return o;
    }();
    return opts;
}

void fillGlyphs(FontEntry& e) {
    for (int b = 0; b < 256; ++b) {
        char32_t u = cp1252ToUnicode(static_cast<unsigned char>(b));
        char utf8[4];
        int n = 0;
        if (u < 0x80) {
            utf8[n++] = char(u);
        } else if (u < 0x800) {
            utf8[n++] = char(0xC0 | (u >> 6));
            utf8[n++] = char(0x80 | (u & 0x3F));
        } else {
            utf8[n++] = char(0xE0 | (u >> 12));
            utf8[n++] = char(0x80 | ((u >> 6) & 0x3F));
            utf8[n++] = char(0x80 | (u & 0x3F));
        }
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(e.scaled, 0, 0, utf8, n, &glyphs, &count, nullptr,
                                             nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0) {
            e.glyph[b] = glyphs[0].index;
            cairo_text_extents_t ext;
            cairo_scaled_font_glyph_extents(e.scaled, glyphs, 1, &ext);
            e.advance[b] = int(std::lround(ext.x_advance));
        }
        cairo_glyph_free(glyphs);
    }
}

void fillMetrics(FontEntry& e, FcPattern* found) {
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(e.scaled, &fe);
    FontMetrics& m = e.metrics;
    m.ascent = std::max(1, int(std::lround(fe.ascent)));
    m.descent = std::max(0, int(std::lround(fe.descent)));
    m.height = m.ascent + m.descent;
    m.averageWidth = std::max(1, e.advance['x']);
    m.maxWidth = std::max(1, *std::max_element(e.advance.begin(), e.advance.end()));
    m.fixedPitch = e.advance['i'] == e.advance['W'] && e.advance['i'] == e.advance['.'];
    // Byte 0 ends a text and is never drawn, so it has no part in it.
    m.uniformWidth = std::all_of(e.advance.begin() + 1, e.advance.end(),
                                 [&](int a) { return a == e.advance[' ']; });
    FcChar8* fam = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &fam) == FcResultMatch)
        m.family = reinterpret_cast<const char*>(fam);
    e.underlineThickness = std::max(1, int(std::lround(e.pixelSize / 16.0)));
    e.underlineOffset = std::max(1, int(std::lround(m.descent * 0.4)));
    if (m.descent >= 2)
        e.underlineOffset = std::min(e.underlineOffset, m.descent - e.underlineThickness);
}

std::unique_ptr<FontEntry> makeEntry(FcPattern* found, double px, bool exact) {
    auto e = std::make_unique<FontEntry>();
    e->pixelSize = px;
    e->exact = exact;
    e->face = cairo_ft_font_face_create_for_pattern(found);
    cairo_matrix_t fm, ctm;
    cairo_matrix_init_scale(&fm, px, px);
    cairo_matrix_init_identity(&ctm);
    e->scaled = cairo_scaled_font_create(e->face, &fm, &ctm, textOptions());
    fillGlyphs(*e);
    fillMetrics(*e, found);
    return e;
}

double pixelSizeOf(const FontSpec& spec, int dpi) {
    int size = spec.size == 0 ? 10 : std::abs(spec.size);
    double px = spec.inPixels ? double(size) : double(size) * dpi / 72.0;
    return std::clamp(std::round(px), 1.0, 2000.0);
}

} // namespace

unsigned long replacementGlyph(const FontEntry& f) {
    // The five bytes Windows-1252 leaves unassigned show U+FFFD already.
    return f.glyph[0x81];
}

char32_t cp1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return cp1252High[c - 0x80];
    return c;
}

const FontEntry* fontFor(const FontSpec& spec, int dpi) {
    static std::map<std::string, std::unique_ptr<FontEntry>> cache;
    double px = pixelSizeOf(spec, dpi);
    int weight = std::clamp(spec.weight, 0, 1000);
    std::string key = lower(spec.face) + '|' + std::to_string(int(px)) + '|' +
                      std::to_string(weight) + '|' + (spec.italic ? "i" : "r");
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    bool mapped = false;
    auto names = candidatesFor(spec.face, mapped);
    FcPattern* found = nullptr;
    std::size_t used = 0;
    for (; used < names.size() && !found; ++used)
        found = matchFamily(names[used], weight, spec.italic, px);
    // An unmapped name is exact only when fontconfig had that very family.
    bool exact = found && (mapped || used == 1);
    if (!found) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        found = FcFontMatch(nullptr, pat, &res);
        FcPatternDestroy(pat);
        if (!found) found = FcPatternCreate();
    }
    auto entry = makeEntry(found, px, exact);
    FcPatternDestroy(found);
    const FontEntry* result = entry.get();
    cache.emplace(key, std::move(entry));
    return result;
}

} // namespace plat

// fontconfig keeps a few bytes of its parsed configuration until the process ends; the leak
// checker of sanitised builds is told so, and nothing else is hidden. The symbol is weak so
// that a program may give its own list instead.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
