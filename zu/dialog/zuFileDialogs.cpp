// The file and font dialogs over the system's common dialogs, and the standard colour names.
#include <cstring>

#include "platform/commdlg/FileDialog.h"
#include "zu/dialog/zuStdDialogs.h"
#include "zu/draw/zuColor.h"
#include "zu/draw/zuDrawTools.h"

namespace {

// The answer copied into the caller's buffer when it fits whole; 0 (buffer untouched) when not.
int CopyIfFits(const std::string& text, char* path, int max) {
    // The terminator needs a place too: a max of 10 takes at most 9 characters.
    if (text.size() >= std::size_t(max)) return 0;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return 1;
}

// The path must not be null, which both callers check first; a null filterIndex starts at 0.
plat::FileDialogOptions Options(const char* title, const char* path, const char** filters,
                                const int* filterIndex) {
    plat::FileDialogOptions o;
    o.title = title ? title : "";
    o.initialName = path;
    o.filters = plat::filtersFromPatterns(zuFileDialog::FilterPatterns(filters));
    o.filterIndex = filterIndex ? *filterIndex : 0;
    return o;
}

} // namespace

// A null list gives an empty result. Empty patterns are skipped, so the ones after them move up in
// the result.
std::vector<std::string> zuFileDialog::FilterPatterns(const char** filters) {
    std::vector<std::string> out;
    // The system's filter text holds each pattern twice with a terminator after each, and
    // one more at its end; it stays below 256 characters.
    std::size_t length = 1;
    for (int i = 0; filters && filters[i]; ++i) {
        std::size_t n = std::strlen(filters[i]);
        if (n == 0) continue;
        // A pattern such as *.txt costs 2 * (5 + 1) = 12, so 21 of that length reach 253 and the
        // 22nd would make 265. The loop stops at the first pattern that does not fit, so a shorter
        // one after it is dropped too and the order has no gaps.
        if (length + 2 * (n + 1) >= 256) break;
        length += 2 * (n + 1);
        out.emplace_back(filters[i]);
    }
    return out;
}

// /a/b.txt gives /a and /b.txt gives the root itself, while a bare name gives an empty string.
std::string zuFileDialog::DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

int zuFileDialog::OpenFile(const char* title, char* path, int max, const char** filters,
                           int* filterIndex) {
    // CopyIfFits casts max to an unsigned size, where a negative value would pass as a huge
    // buffer, so it is refused here.
    if (!path || max <= 0) return 0;
    plat::FileDialogOptions o = Options(title, path, filters, filterIndex);
    o.mustExist = true;
    o.pathMustExist = true;
    std::string chosen;
    int ok = plat::openFileDialog(owner, o, chosen);
    // The filter index is handed back even when the dialog was cancelled.
    if (filterIndex) *filterIndex = o.filterIndex;
    // 0 means either cancelled or too long for the buffer; in both cases path still holds the name
    // the caller passed in.
    return ok && CopyIfFits(chosen, path, max);
}

int zuFileDialog::SaveFile(const char* title, char* path, int max, const char** filters,
                           int* filterIndex, int directoryOnly, const char* initialDir) {
    if (!path || max <= 0) return 0;
    plat::FileDialogOptions o = Options(title, path, filters, filterIndex);
    // Choosing a folder writes nothing under the name picked in it, so neither question fits.
    o.createPrompt = !directoryOnly;
    o.overwritePrompt = !directoryOnly;
    if (initialDir) o.initialFolder = initialDir;
    std::string chosen;
    int ok = plat::saveFileDialog(owner, o, chosen);
    if (filterIndex) *filterIndex = o.filterIndex;
    if (!ok) {
        // Unlike OpenFile, a cancelled save empties the caller's path. An answer that is too long
        // takes the other way out, through CopyIfFits, and leaves the path as it was.
        path[0] = 0;
        return 0;
    }
    // With directoryOnly, picking /home/a/x.txt stores /home/a, and it is this shorter text that
    // has to fit in max.
    return CopyIfFits(directoryOnly ? DirectoryOf(chosen) : chosen, path, max);
}

namespace {

// The family bits of a description's pitch-and-family byte, so that a missing face falls back
// to one of its kind.
constexpr int familyRoman = 0x10, familySwiss = 0x20, familyModern = 0x30;
constexpr int familyDecorative = 0x50;

// The record carries neither a colour nor a size in points, so Initial adds both to the
// description afterwards.
plat::FontDescription DescriptionOf(const zuLogFont& lf) {
    plat::FontDescription d;
    d.height = lf.height;
    d.width = lf.width;
    d.escapement = lf.escapement;
    d.orientation = lf.orientation;
    d.weight = lf.weight;
    d.italic = lf.italic;
    d.underline = lf.underline;
    d.strikeOut = lf.strikeOut;
    d.charSet = lf.charSet;
    d.outPrecision = lf.outPrecision;
    d.clipPrecision = lf.clipPrecision;
    d.quality = lf.quality;
    d.pitchAndFamily = lf.pitchAndFamily;
    d.face = lf.faceName;
    return d;
}

// The byte-sized fields are narrowed from the wider ones of the description. Colour and point size
// have no place in the record; TakeChoice puts them on the font itself.
zuLogFont LogFontOf(const plat::FontDescription& d) {
    zuLogFont lf;
    lf.height = d.height;
    lf.width = d.width;
    lf.escapement = d.escapement;
    lf.orientation = d.orientation;
    lf.weight = d.weight;
    lf.italic = static_cast<unsigned char>(d.italic);
    lf.underline = static_cast<unsigned char>(d.underline);
    lf.strikeOut = static_cast<unsigned char>(d.strikeOut);
    lf.charSet = static_cast<unsigned char>(d.charSet);
    lf.outPrecision = static_cast<unsigned char>(d.outPrecision);
    lf.clipPrecision = static_cast<unsigned char>(d.clipPrecision);
    lf.quality = static_cast<unsigned char>(d.quality);
    lf.pitchAndFamily = static_cast<unsigned char>(d.pitchAndFamily);
    // A face too long for the record is left out rather than cut into another face's name.
    if (d.face.size() < sizeof lf.faceName)
        std::memcpy(lf.faceName, d.face.c_str(), d.face.size() + 1);
    return lf;
}

} // namespace

// Family 7 is described from the font's own record; every other family gets a stock face, with
// weight, style and underline translated from the font's codes.
plat::FontDescription zuFontDialog::Initial(const zuFont& font) {
    if (font.GetFamily() == 7) {
        plat::FontDescription d = DescriptionOf(font.GetLogFont());
        if (font.HasColor()) d.color = font.GetColor().Plat();
        // The description counts in tenths of a point, so size 12 becomes 120; a size of zero or
        // less leaves the field at its default.
        if (font.GetSize() > 0) d.pointSize10 = font.GetSize() * 10;
        return d;
    }
    struct Face {
        const char* name;
        int family;
    };
    static const Face faces[] = {{"Times New Roman", familyRoman},
                                 {"Arial", familySwiss},
                                 {"Courier New", familyModern},
                                 {"Wingdings", familyDecorative}};
    int f = font.GetFamily();
    // Families 3 to 6 index the table from 0, so 4 picks Arial; any value outside that range falls
    // back to Fixedsys.
    Face face = f >= 3 && f <= 6 ? faces[f - 3] : Face{"Fixedsys", 0};
    plat::FontDescription d;
    d.face = face.name;
    d.pitchAndFamily = face.family;
    d.weight = font.GetWeight() == 9 ? 700 : 400;
    d.italic = font.GetStyle() == 10 ? 1 : 0;
    d.underline = font.GetUnderline() ? 1 : 0;
    d.height = -17;
    if (font.HasColor()) d.color = font.GetColor().Plat();
    return d;
}

// The complete record goes in first, then the separate attributes are set from the same
// description. Weight is reduced to two codes: 700 and above becomes 9, so a choice of 600 becomes
// 8, although the record passed on still holds 600.
void zuFontDialog::TakeChoice(const plat::FontDescription& d, zuFont& font) {
    font.SetLogFont(LogFontOf(d));
    // Fractions of a point are cut off, so 125 gives 12; below 10 the division would yield size 0,
    // so the font's size is not set.
    if (d.pointSize10 >= 10) font.SetSize(d.pointSize10 / 10);
    font.SetWeight(d.weight >= 700 ? 9 : 8);
    font.SetStyle(d.italic ? 10 : 8);
    font.SetUnderline(d.underline ? 1 : 0);
    font.SetColor(zuRGB(plat::redOf(d.color), plat::greenOf(d.color), plat::blueOf(d.color)));
}

int zuFontDialog::SelectFont(zuFont& font, const char* title, int fixedOnly) {
    // The description goes in as the starting choice and comes back as the answer; the font is
    // changed only when the dialog was accepted.
    plat::FontDescription d = Initial(font);
    plat::FontDialogOptions o;
    if (title) o.title = title;
    o.fixedOnly = fixedOnly != 0;
    if (!plat::fontDialog(owner, o, d)) return 0;
    TakeChoice(d, font);
    return 1;
}

// The size is written out, so removing a name would still compile and leave a null pointer in the
// last place.
const char* const zuStandardColorNames[16] = {
    "Black",      "Red",     "Dim Red",     "Green", "Dim Green", "Blue",      "Dim Blue", "Yellow",
    "Dim Yellow", "Magenta", "Dim Magenta", "Cyan",  "Dim Cyan",  "Dark Gray", "Med Gray", "White",
};
