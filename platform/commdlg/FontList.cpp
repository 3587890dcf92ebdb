// The installed font families from fontconfig, and the font description's text form.
#include "platform/commdlg/FontDialog.h"

#include <algorithm>
#include <charconv>
#include <fontconfig/fontconfig.h>

namespace plat {

namespace {

// The family and spacing of every font fontconfig knows, one entry a font.
std::vector<FontFamily> allFonts() {
    std::vector<FontFamily> out;
    if (!FcInit()) return out;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
        out.push_back({reinterpret_cast<const char*>(family), spacing >= FC_MONO});
    }
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return out;
}

// The stored colour is packed red | green << 8 | blue << 16, as the form has always held it.
int packedColor(Color c) {
    return redOf(c) | greenOf(c) << 8 | blueOf(c) << 16;
}

bool readInt(std::string_view field, int& v) {
    if (field.empty()) return false;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    return ec == std::errc() && end == field.data() + field.size();
}

} // namespace

std::vector<FontFamily> installedFontFamilies(bool fixedOnly) {
    std::vector<FontFamily> fonts = allFonts();
    // A family counts as fixed pitch when any of its fonts is: its regular face may be listed
    // without the spacing property while the others carry it.
    std::sort(fonts.begin(), fonts.end(), [](const FontFamily& a, const FontFamily& b) {
        return a.name != b.name ? a.name < b.name : a.fixedPitch > b.fixedPitch;
    });
    std::vector<FontFamily> out;
    for (const FontFamily& f : fonts) {
        if (!out.empty() && out.back().name == f.name) continue;
        if (!fixedOnly || f.fixedPitch) out.push_back(f);
    }
    return out;
}

std::string fontDescriptionText(const FontDescription& d) {
    const int fields[] = {d.height,         d.width,
                          d.escapement,     d.orientation,
                          d.weight,         d.italic,
                          d.underline,      d.strikeOut,
                          d.charSet,        d.outPrecision,
                          d.clipPrecision,  d.quality,
                          d.pitchAndFamily, packedColor(d.color),
                          d.pointSize10};
    std::string out;
    for (int v : fields)
        out += std::to_string(v) + ";";
    return out + d.face;
}

int parseFontDescription(const std::string& text, FontDescription& out) {
    FontDescription d;
    int* ints[] = {&d.height,        &d.width,        &d.escapement,    &d.orientation,
                   &d.weight,        &d.italic,       &d.underline,     &d.strikeOut,
                   &d.charSet,       &d.outPrecision, &d.clipPrecision, &d.quality,
                   &d.pitchAndFamily};
    size_t pos = 0;
    int color = 0;
    for (size_t i = 0; i < 15; ++i) {
        size_t semi = text.find(';', pos);
        if (semi == std::string::npos) return 0;
        int& v = i < 13 ? *ints[i] : i == 13 ? color : d.pointSize10;
        if (!readInt(std::string_view(text).substr(pos, semi - pos), v)) return 0;
        if (i >= 5 && i < 13 && (v < 0 || v > 255)) return 0;
        pos = semi + 1;
    }
    if (color < 0 || color > 0xFFFFFF) return 0;
    d.color = rgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    d.face = text.substr(pos);
    out = d;
    return 1;
}

FontSpec fontSpecOf(const FontDescription& d) {
    FontSpec s;
    s.face = d.face.empty() ? std::string("Courier New") : d.face;
    s.size = d.pointSize10 > 0 ? (d.pointSize10 + 5) / 10 : 10;
    s.weight = d.weight;
    s.italic = d.italic != 0;
    s.underline = d.underline != 0;
    s.angle = d.escapement / 10.0;
    return s;
}

} // namespace plat

// The font list reads fontconfig's configuration, which fontconfig keeps until the process ends;
// a program that lists fonts without drawing text must tell the leak checker of sanitised builds
// so as well. The symbol is weak, like the one beside the drawing layer's font cache, so either
// may be the one linked.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
