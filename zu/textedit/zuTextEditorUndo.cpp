// The editor's single undo record: the lines one deletion or replacement destroyed.
#include <algorithm>

#include "zu/textedit/zuTextEditor.h"

namespace {
// Line text and newlines that one record holds at most.
constexpr size_t undoCapacity = 4094;
} // namespace

void zuTextEditor::SaveUndo(int lines) {
    AnnounceUndo("Undo Delete");
    undo.column = ScreenColumn();
    undo.line = curLine;
    undo.text.clear();
    undo.saved = 0;
    undo.lineDelta = 0;
    int last = std::min<long long>(LastLine(), static_cast<long long>(curLine) + lines - 1);
    for (int n = curLine; n <= last; ++n) {
        size_t len = static_cast<size_t>(store.Length(n));
        // Lines that do not all fit leave no record; the deletion goes ahead all the same.
        if (undo.text.size() + len + 1 > undoCapacity) {
            DiscardUndo();
            return;
        }
        undo.text.append(store.Line(n), len);
        undo.text += '\n';
        ++undo.saved;
    }
}

void zuTextEditor::DiscardUndo() {
    bool announced = undoShown;
    undoShown = false;
    undo.line = -1;
    undo.text.clear();
    undo.label = "Undo";
    if (announced && state.painting && Parent()) {
        Parent()->SetCommandSensitive(zuIdUndo, false);
        Parent()->SetCommandLabel(zuIdUndo, "Undo");
    }
}

void zuTextEditor::AnnounceUndo(const char* label) {
    undo.label = label;
    undoShown = true;
    if (state.painting && Parent()) {
        Parent()->SetCommandSensitive(zuIdUndo, true);
        Parent()->SetCommandLabel(zuIdUndo, label);
    }
}

// Removes the lines that replaced the saved ones and puts the saved ones back, so that the
// text is exactly as it was before the deletion, whatever the deletion did to the line count.
int zuTextEditor::Undo() {
    if (undo.line == -1 || state.readOnly) return 0;
    UndoRecord rec = undo;
    DiscardUndo();
    int was = state.painting;
    state.painting = 0;
    JumpToLine(rec.line);
    int replaced = std::max(0, rec.saved + rec.lineDelta);
    if (replaced > 0 && !Empty()) DeleteLineRange(rec.line, rec.line + replaced - 1);
    int at = std::min(rec.line, LastLine() + 1);
    size_t from = 0;
    while (from < rec.text.size()) {
        size_t nl = rec.text.find('\n', from);
        std::string line = rec.text.substr(from, nl - from);
        if (!InsertLine(line.c_str(), at++, 0)) break;
        from = nl + 1;
    }
    ++state.changeCount;
    state.painting = was;
    JumpToLine(rec.line);
    MoveToScreenColumn(rec.column);
    PlaceCursor();
    Report();
    return 1;
}
