// Shared pieces of the text engine tests: a recording parent window and an editor on a grid.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "zu/textedit/zuTextEditor.h"
#include "zu/textedit/zuTextGridText.h"

// Records what the engine tells its window.
struct RecordingParent : zuTextEdParent {
    std::map<int, bool> sensitive;
    std::map<int, std::string> labels;
    std::vector<std::pair<int, int>> commands;
    void SetCommandSensitive(int id, bool on) override { sensitive[id] = on; }
    void SetCommandLabel(int id, const char* label) override { labels[id] = label; }
    int DispatchCommand(int id, int value, int) override {
        commands.emplace_back(id, value);
        return 1;
    }
};

inline void Load(zuTextEditor& ed, std::initializer_list<const char*> lines) {
    ed.ResetBuffer();
    for (const char* l : lines)
        ed.AddLine(l);
    ed.DisplayFromLine(1, 1);
}

// The whole text, lines joined by '\n'.
inline std::string Text(zuTextEditor& ed) {
    std::string out;
    for (int n = 1; n <= ed.LastLine(); ++n) {
        if (n > 1) out += '\n';
        out.append(ed.LineText(n), static_cast<size_t>(ed.LineLength(n)));
    }
    return out;
}

// Puts the cursor on a line (1-based) and offset (0-based).
inline void Place(zuTextEditor& ed, int line, int pos) {
    ed.GoToLine(line);
    ed.MoveChars(pos, 1);
}

// An editor on a grid of `cols` x `rows` cells of 8 x 16 pixels, with default settings.
class EditorTest : public testing::Test {
protected:
    void SetUp() override {
        zuTextEditor::SetSettings(zuTextEdSettings{});
        SizeGrid(40, 10);
        ed.EnterFocus();
    }
    void SizeGrid(int cols, int rows) {
        ed.SetFontMetrics(16, 8);
        ed.Resize(2 * zuTextCanvasPane::margin + cols * 8,
                  2 * zuTextCanvasPane::margin + rows * 16);
    }
    std::string Grid() { return zuTextGridText(ed, true); }

    RecordingParent parent;
    zuTextEditor ed{&parent};
};
