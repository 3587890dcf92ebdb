// Writes the character grid as text rows.
#include "zu/textedit/zuTextGridText.h"

#include <cstdio>

// Each visible row is scanned for its last filled cell, then written left to right as runs of
// equal attribute, with a bracket closed and opened wherever the attribute changes.
static std::string RowText(const zuTextCanvasPane& pane, int row, bool marked) {
    int cols = pane.VisibleCols();
    int end = 0;
    for (int c = 0; c < cols; ++c)
        if (pane.CellChar(row, c)) end = c + 1;
    bool caretHere = marked && pane.CaretShown() && pane.CaretRow() == row;
    // A caret beyond the text widens the row with blanks: "ab" with the caret at column 5 gives
    // "ab", three spaces, then the '|' added after the loop.
    if (caretHere && pane.CaretCol() >= end) end = pane.CaretCol();
    std::string out;
    int open = 0; // the attribute of the run being written
    for (int c = 0; c < end; ++c) {
        int attr = marked ? static_cast<unsigned char>(pane.CellAttr(row, c)) : 0;
        // Closing the old run first keeps brackets from nesting: attributes 0, 2, 2, 5 over "abcd"
        // give "a[bc]{05:d}".
        if (attr != open) {
            if (open) out += open == 2 ? "]" : "}";
            if (attr == 2)
                out += "[";
            else if (attr) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "{%02X:", attr);
                out += buf;
            }
            open = attr;
        }
        if (caretHere && pane.CaretCol() == c) out += '|';
        char ch = pane.CellChar(row, c);
        if (pane.CellUnicode(row, c))
            out += pane.CellUtf8(row, c);
        else
            out += ch ? ch : ' ';
    }
    if (open) out += open == 2 ? "]" : "}";
    if (caretHere && pane.CaretCol() >= end) out += '|';
    return out;
}

std::string zuTextGridText(const zuTextCanvasPane& pane, bool marked) {
    std::string out;
    for (int r = 0; r < pane.VisibleRows(); ++r) {
        out += RowText(pane, r, marked);
        out += '\n';
    }
    return out;
}
