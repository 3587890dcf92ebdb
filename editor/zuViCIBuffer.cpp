// The Vi command set's yank buffer: saving, deleting and putting lines, and its files.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "editor/zuBufferFile.h"
#include "editor/zuViCI.h"
#include "platform/os/AtomicFile.h"
#include "zu/dialog/zuDialogHost.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

// Screen updates stay off while it lives and are back, with the view redrawn, when it goes,
// whichever way the work ends.
class PaintingPause {
public:
    PaintingPause(zuTextEditor* e, bool on) : ed(e), was(e->state.painting), active(on) {
        if (active) ed->state.painting = 0;
    }
    ~PaintingPause() {
        if (!active) return;
        ed->state.painting = was;
        ed->Repaint();
    }
    PaintingPause(const PaintingPause&) = delete;
    PaintingPause& operator=(const PaintingPause&) = delete;

private:
    zuTextEditor* ed;
    int was;
    bool active;
};

// A file name the dialog may return, in characters.
constexpr size_t maxPath = 2000;

const char* const fileFilters[] = {"*", "*.c;*.cpp;*.cxx;*.h", "*.txt;*.htm;*.html", "*.java",
                                   nullptr};
constexpr int filterCount = 4;

std::string Reason(int err) {
    return std::strerror(err ? err : EIO);
}

} // namespace

// ---- The buffer

bool zuViCI::AddYankLine(const char* text, int len) {
    try {
        if (yankCount >= yankLimit) {
            yankLines.resize(yankLines.size() + 500);
            yankLimit += 499;
        }
        yankLines[static_cast<size_t>(yankCount)].assign(text, static_cast<size_t>(len));
    } catch (const std::bad_alloc&) {
        return false;
    }
    ++yankCount;
    return true;
}

void zuViCI::ClearYank() {
    for (int i = 0; i < yankCount; ++i)
        std::string().swap(yankLines[static_cast<size_t>(i)]);
    yankCount = lastSaveCount = lastLineSaved = 0;
}

int zuViCI::SaveLines(int n, int append) {
    if (n < 0) return 0;
    if (editor->CurLine() == editor->LastLine() && lastLineSaved)
        return Error("Can't save last line twice! ");
    editor->wordMoveDistance = 0;
    if (!append || n == 0) {
        ClearYank();
        if (n == 0) return 1;
    } else {
        lastSaveCount = 0;
    }
    PaintingPause pause(editor, n > 10);
    int first = editor->CurLine();
    int last = first + std::min(n - 1, editor->LastLine() - first);
    char buf[zuTextEditor::maxLine + 1];
    for (int line = first; line <= last; ++line) {
        int len = editor->GetLine(buf, zuTextEditor::maxLine, line);
        if (len < 0 || !AddYankLine(buf, len)) return Error("Not enough memory for save ");
        ++lastSaveCount;
        if (line == editor->LastLine()) {
            lastLineSaved = 1;
            break;
        }
        editor->MoveLinesToStart(1, 1, 1);
    }
    return 1;
}

// The saved lines stand just above the cursor, or end with the cursor's line when they
// reached the last line. One deletion takes them all, so that undo brings all of them back.
int zuViCI::KillSaved() {
    if (editor->HasSelection()) return editor->DeleteSelection(1);
    editor->ClearSelection();
    int result = 1;
    if (lastSaveCount > 0) {
        PaintingPause pause(editor, lastSaveCount > 1);
        if (lastLineSaved) {
            editor->MoveLinesToStart(-(lastSaveCount - 1), 0, 1);
            result = editor->DeleteLines(lastSaveCount, 1);
        } else {
            result = editor->DeleteLines(-lastSaveCount, 1);
        }
    } else if (editor->wordMoveDistance != 0) {
        result = editor->DeleteChars(-editor->wordMoveDistance, 1, 1) ? 1 : 0;
    }
    editor->wordMoveDistance = 0;
    lastSaveCount = -1;
    return result;
}

// Into an empty text the lines go in place of the placeholder line, so the text then holds
// exactly the saved lines. Inserting drops the undo record, which described lines that no
// longer stand where it would put them back.
int zuViCI::PutLines(int before) {
    if (yankCount == 0) return 1;
    if (editor->state.readOnly) return 0;
    PaintingPause pause(editor, true);
    editor->ClearSelection();
    editor->MoveToLineStart();
    int result = 1;
    for (int i = yankCount - 1; i >= 0 && result; --i)
        result = editor->InsertLine(yankLines[static_cast<size_t>(i)].c_str(), before, 0);
    editor->MoveLinesToStart(before - editor->CurLine(), 0, 1);
    editor->MoveLinesToStart(yankCount, 1, 1);
    ++editor->state.changeCount;
    editor->wordMoveDistance = 0;
    lastSaveCount = yankCount;
    return result;
}

// ---- The buffer's files

const CommandObject zuViCI::readFileTable[] = {
    {CmdKind::Label, filePromptId, 0, "Read file to yank buffer", nullptr, 0, 1, 0, 0, 0, 0,
     nullptr},
    {CmdKind::TextIn, fileNameId, 0, "", nullptr, CmdAttr::Large, 1, 0, 0, filePromptId, 0,
     nullptr},
    {CmdKind::ComboBox, fileFilterId, 0, "Filter", fileFilters, 0, 1, 0, 0, fileNameId, 0, nullptr},
    {CmdKind::Button, zuIdOk, zuIdOk, " OK ", nullptr, CmdAttr::DefaultButton, 1, 0, 0,
     fileFilterId, 0, nullptr},
    {CmdKind::Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, fileFilterId, 0,
     nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const CommandObject zuViCI::writeFileTable[] = {
    {CmdKind::Label, filePromptId, 0, "Write yank buffer to file", nullptr, 0, 1, 0, 0, 0, 0,
     nullptr},
    {CmdKind::TextIn, fileNameId, 0, "", nullptr, CmdAttr::Large, 1, 0, 0, filePromptId, 0,
     nullptr},
    {CmdKind::ComboBox, fileFilterId, 0, "Filter", fileFilters, 0, 1, 0, 0, fileNameId, 0, nullptr},
    {CmdKind::Button, zuIdOk, zuIdOk, " OK ", nullptr, CmdAttr::DefaultButton, 1, 0, 0,
     fileFilterId, 0, nullptr},
    {CmdKind::Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, fileFilterId, 0,
     nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// The file selection dialog: false when it is cancelled or left without a name.
bool zuViCI::AskFileName(int direction, std::string& path) {
    zuDialogValues values;
    values.texts[fileNameId] = "";
    values.values[fileFilterId] = filterIndex;
    const CommandObject* table = direction == readFile ? readFileTable : writeFileTable;
    if (zuTheDialogHost().ShowDialog("File Select", table, values) != zuIdOk) return false;
    int chosen = values.values[fileFilterId];
    if (chosen >= 0 && chosen < filterCount) filterIndex = chosen;
    path = values.texts[fileNameId];
    if (path.size() > maxPath) {
        Error("File name too long");
        return false;
    }
    return !path.empty();
}

int zuViCI::BufferFile(int direction) {
    std::string path;
    if (!AskFileName(direction, path)) return 0;
    return direction == readFile ? ReadBufferFile(path) : WriteBufferFile(path);
}

// The whole file is read before the buffer changes, so a file that cannot be read leaves the
// buffer as it was.
int zuViCI::ReadBufferFile(const std::string& path) {
    std::vector<std::string> lines;
    int err = 0;
    zuBufferRead end = zuReadBufferLines(path, lines, err);
    if (end == zuBufferRead::cannotOpen || end == zuBufferRead::cannotRead) {
        std::string why = err == EINVAL ? "not a regular file" : Reason(err);
        return Error(("Can't read " + path + ": " + why).c_str());
    }
    ClearYank();
    for (const std::string& l : lines) {
        if (!AddYankLine(l.data(), static_cast<int>(l.size()))) {
            end = zuBufferRead::full;
            break;
        }
    }
    if (end == zuBufferRead::full) return Error("File too big -- only partially read ");
    return 1;
}

// The file is replaced whole or not at all, so a failed write never costs what it held.
int zuViCI::WriteBufferFile(const std::string& path) {
    plat::AtomicFile out;
    if (!out.begin(path))
        return Error(("Can't write " + path + ": " + Reason(out.error())).c_str());
    for (int i = 0; i < yankCount; ++i) {
        const std::string& l = yankLines[static_cast<size_t>(i)];
        out.write(l.data(), l.size());
        out.write("\n", 1);
    }
    if (!out.commit()) return Error(("Can't write " + path + ": " + Reason(out.error())).c_str());
    return 1;
}
