// The file and font dialogs over the system's common dialogs, and the standard colour names.
#include <cstring>

#include "platform/commdlg/FileDialog.h"
#include "zu/dialog/zuStdDialogs.h"

namespace {

// The answer copied into the caller's buffer when it fits whole; 0 (buffer untouched) when not.
int CopyIfFits(const std::string& text, char* path, int max) {
    if (text.size() >= std::size_t(max)) return 0;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return 1;
}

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

std::vector<std::string> zuFileDialog::FilterPatterns(const char** filters) {
    std::vector<std::string> out;
    // The system's filter text holds each pattern twice with a terminator after each, and
    // one more at its end; it stays below 256 characters.
    std::size_t length = 1;
    for (int i = 0; filters && filters[i]; ++i) {
        std::size_t n = std::strlen(filters[i]);
        if (n == 0) continue;
        if (length + 2 * (n + 1) >= 256) break;
        length += 2 * (n + 1);
        out.emplace_back(filters[i]);
    }
    return out;
}

std::string zuFileDialog::DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

int zuFileDialog::OpenFile(const char* title, char* path, int max, const char** filters,
                           int* filterIndex) {
    if (!path || max <= 0) return 0;
    plat::FileDialogOptions o = Options(title, path, filters, filterIndex);
    o.mustExist = true;
    o.pathMustExist = true;
    std::string chosen;
    int ok = plat::openFileDialog(owner, o, chosen);
    if (filterIndex) *filterIndex = o.filterIndex;
    return ok && CopyIfFits(chosen, path, max);
}

int zuFileDialog::SaveFile(const char* title, char* path, int max, const char** filters,
                           int* filterIndex, int directoryOnly, const char* initialDir) {
    if (!path || max <= 0) return 0;
    plat::FileDialogOptions o = Options(title, path, filters, filterIndex);
    o.createPrompt = !directoryOnly;
    o.overwritePrompt = !directoryOnly;
    if (initialDir) o.initialFolder = initialDir;
    std::string chosen;
    int ok = plat::saveFileDialog(owner, o, chosen);
    if (filterIndex) *filterIndex = o.filterIndex;
    if (!ok) {
        path[0] = 0;
        return 0;
    }
    return CopyIfFits(directoryOnly ? DirectoryOf(chosen) : chosen, path, max);
}

plat::FontDescription zuFontDialog::Initial(const zuFontChoice& font) {
    if (font.family == 7) return font.description;
    plat::FontDescription d;
    switch (font.family) {
    case 3:
        d.face = "Times New Roman";
        break;
    case 4:
        d.face = "Arial";
        break;
    case 5:
        d.face = "Courier New";
        break;
    case 6:
        d.face = "Wingdings";
        break;
    default:
        d.face = "Fixedsys";
        break;
    }
    d.weight = font.weight == 9 ? 700 : 400;
    d.italic = font.style == 10 ? 1 : 0;
    d.underline = font.underline ? 1 : 0;
    d.height = -17;
    return d;
}

int zuFontDialog::SelectFont(zuFontChoice& font, const char* title, int fixedOnly) {
    plat::FontDescription d = Initial(font);
    plat::FontDialogOptions o;
    if (title) o.title = title;
    o.fixedOnly = fixedOnly != 0;
    if (!plat::fontDialog(owner, o, d)) return 0;
    font.family = 7;
    font.description = d;
    font.weight = d.weight >= 700 ? 9 : 0;
    font.style = d.italic ? 10 : 0;
    font.underline = d.underline ? 1 : 0;
    return 1;
}

const char* const zuStandardColorNames[16] = {
    "Black",      "Red",     "Dim Red",     "Green", "Dim Green", "Blue",      "Dim Blue", "Yellow",
    "Dim Yellow", "Magenta", "Dim Magenta", "Cyan",  "Dim Cyan",  "Dark Gray", "Med Gray", "White",
};
