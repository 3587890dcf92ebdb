// The state of one EDIT window and where its text, lines and caret lie (shared by the edit's
// input handling and its painting).
#pragma once

#include "platform/controls/EditBuffer.h"
#include "platform/window/Message.h"

#include <cstdint>
#include <string>

namespace plat {

struct EditState {
    EditBuffer buffer;
    unsigned style = 0;
    bool readOnly = false;
    bool focused = false;
    bool dragging = false;
    int scroll = 0; // pixels the text is moved to the left (single line only)
    std::int64_t lastClick = -100000;
    Point lastClickPt{};

    explicit EditState(unsigned s);
    // The text as shown: '*' for every character of a password.
    std::string shown() const;
};

// The state of an EDIT window; null for any other window.
EditState* editStateOf(Window w);

// The part of the client area the text is written in.
Rect editTextRect(Window w, const EditState& s);
// The left end of a line and the top of a line, in client coordinates.
int editLineX(Window w, const EditState& s, int line);
int editLineTop(Window w, const EditState& s, int line);
// The client x of a text position (before the scroll is applied for a single line).
int editPosX(Window w, const EditState& s, int pos);
// The text position nearest to a client point.
int editHitTest(Window w, const EditState& s, Point p);

} // namespace plat
