// The text of an edit control with its caret, selection and length limit, apart from any window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Caret motions; the line motions stay within the caret's line.
enum class EditMotion { Left, Right, WordLeft, WordRight, LineStart, LineEnd, TextStart, TextEnd };

// The text as bytes (Windows-1252). The caret and the anchor are byte positions; the selection
// runs between them. A single-line buffer never holds a line end: text given to it stops at
// the first one. A multi-line buffer keeps CR LF (or a lone LF) as line ends, and the caret
// never stops between the CR and the LF of a pair.
class EditBuffer {
public:
    struct Line {
        int start = 0; // first byte of the line
        int end = 0;   // the byte after its last character (where its line end starts)
    };
    // What replaceSelection did.
    enum Result { Refused = 0, Done = 1, Truncated = 2 };

    explicit EditBuffer(bool multiLine = false) : multiLine_(multiLine) {}

    const std::string& text() const { return text_; }
    bool multiLine() const { return multiLine_; }
    // Replaces the whole text (the limit does not apply: it bounds what the user types); the
    // caret goes to the start with nothing selected.
    void setText(std::string_view text);

    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    int selStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int selEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    // Positions are clamped to the text; a negative caret means the end of the text, and a
    // negative anchor means no selection (the anchor goes to the caret).
    void setSelection(int anchor, int caret);
    void selectAll() { setSelection(0, -1); }

    // The most bytes the user may bring into the text; 0 or below gives the largest limit.
    void setLimit(int limit);
    int limit() const { return limit_; }

    // Replaces the selection with the text (cut as setText cuts it). What does not fit within
    // the limit is dropped (Truncated); Refused when nothing could go in and nothing was
    // selected to remove.
    Result replaceSelection(std::string_view text);
    // Backspace and Delete: remove the selection, or the character before or after the caret;
    // false when there was nothing to remove.
    bool eraseBack();
    bool eraseForward();

    // Moves the caret; with extend the anchor stays, so the selection grows or shrinks.
    void move(EditMotion motion, bool extend);
    // Moves the caret to a position (clamped) with or without extending the selection.
    void moveTo(int pos, bool extend);
    // Selects the word at a position (a double click).
    void selectWordAt(int pos);

    std::vector<Line> lines() const;
    int lineOf(int pos) const;

    static constexpr int largestLimit = 0x7FFFFFFE;

private:
    std::string clean(std::string_view text) const;
    int snap(int pos) const; // off the inside of a CR LF pair
    int prevPos(int pos) const;
    int nextPos(int pos) const;

    std::string text_;
    int caret_ = 0;
    int anchor_ = 0;
    int limit_ = largestLimit;
    bool multiLine_;
};

// The horizontal scroll (in pixels) that keeps the caret in view: unchanged while the caret is
// inside the view, else moved so that the caret lands a third of the view inside it, and never
// past the point where the text's end would leave empty room at the right.
int editScrollFor(int scroll, int caretX, int viewWidth, int textWidth);

} // namespace plat
