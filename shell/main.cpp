// The program entry. Until the IDE window exists, `tavo FILE` loads FILE into an editor engine
// without a display and prints its number of lines and the first screen of the character grid.
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/zuedTextEditor.h"
#include "zu/textedit/zuTextGridText.h"

namespace {

constexpr int screenRows = 24;
constexpr int screenCols = 80;

int usage() {
    std::fprintf(stderr, "usage: tavo [--headless] FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) continue;
        if (argv[i][0] == '-' || path) return usage();
        path = argv[i];
    }
    if (!path) return usage();

    zuedTextEditor editor;
    editor.SetFontMetrics(16, 8);
    editor.Resize(2 * zuTextCanvasPane::margin + screenCols * 8,
                  2 * zuTextCanvasPane::margin + screenRows * 16);
    if (!editor.ReadSourceFile(path, 1)) {
        std::fprintf(stderr, "tavo: cannot open %s\n", path);
        return 1;
    }
    editor.Repaint();
    std::printf("%s: %d lines\n", path, editor.LastLine());
    std::fputs(zuTextGridText(editor, false).c_str(), stdout);
    return 0;
}
