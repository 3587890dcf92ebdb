// Language detection from a file's path.
#include "editor/zuedLanguage.h"

#include <cstring>

#include "editor/zuedTextEditor.h"

namespace {

struct ExtensionList {
    int fileType;
    const char* const* extensions; // ends with a null
};

const char* const cppExtensions[] = {".cpp", ".CPP", ".C", ".c",   ".cxx", ".CXX", ".cc",
                                     ".CC",  ".h",   ".H", ".hpp", ".HPP", nullptr};
const char* const htmlExtensions[] = {".htm", ".HTM", ".html", ".HTML", nullptr};
const char* const javaExtensions[] = {".java", nullptr};
const char* const perlExtensions[] = {".pl", ".PL", nullptr};
const char* const fortranExtensions[] = {".for", ".FOR", ".f",   ".F",   ".fpp",
                                         ".FPP", ".f77", ".f90", nullptr};
const char* const texExtensions[] = {".tex", nullptr};

// Searched in this order; a later list that matches wins, so page.html (which holds ".h") is
// HTML.
const ExtensionList lists[] = {
    {zuedCpp, cppExtensions},   {zuedHtml, htmlExtensions},       {zuedJava, javaExtensions},
    {zuedPerl, perlExtensions}, {zuedFortran, fortranExtensions}, {zuedTeX, texExtensions},
};

bool HoldsAny(const char* path, const char* const* extensions) {
    for (; *extensions; ++extensions)
        if (std::strstr(path, *extensions)) return true;
    return false;
}

} // namespace

int zuedFileTypeOfPath(const char* path) {
    int type = zuedPlainText;
    if (!path) return type;
    for (const ExtensionList& list : lists)
        if (HoldsAny(path, list.extensions)) type = list.fileType;
    return type;
}

bool zuedLanguageAutoIndents(int fileType) {
    return fileType == zuedCpp || fileType == zuedJava || fileType == zuedPerl ||
           fileType == zuedFortran;
}

zuedLanguagePrefs zuedTextEditor::languagePrefs;

void zuedTextEditor::DetectFileType(const char* path, int readOnly) {
    state.fileType = zuedFileTypeOfPath(path);
    state.autoIndent = zuedLanguageAutoIndents(state.fileType) && languagePrefs.autoIndent ? 1 : 0;
    // A text that is not the whole file never becomes editable: saving it would lose the rest.
    state.readOnly = readOnly || viewOnly ? 1 : 0;
    sourcePath = path ? path : "";
}
