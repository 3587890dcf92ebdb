// What the dialog runtime keeps for each dialog, shared by its parts (creation, frame, keys).
#pragma once

#include "platform/dialog/Dialog.h"
#include "platform/window/Loop.h"

#include <memory>

namespace plat::dlgimpl {

// The frame of top-level dialogs: sizes, drawing, and the caption's mouse handling (true when
// the message was the frame's).
struct FrameSize {
    int border = 0;
    int caption = 0;
};

struct DialogState {
    Window window{};
    DialogProc proc{};
    void* param = nullptr;
    DialogUnits units{};
    std::uint32_t style = 0;
    FrameSize frame{}; // what the dialog draws around its client area
    bool modal = false;
    bool ended = false;
    int result = 0;
    bool loopRunning = false;
    ModalLoop loop{};
    int defId = 0; // 0: none set
    // The frame: a drag by the caption or a press on the close box, held with the capture.
    bool dragging = false;
    Point dragFrom{};
    Rect dragStart{};
    bool closePressed = false;
    bool closeHot = false;
};

// The state of a dialog window; null for any other window. Shared, so that a dialog destroyed
// while one of its messages is handled keeps its record until that handling ends.
std::shared_ptr<DialogState> stateOf(Window w);

// The frame a dialog of this style draws when dialogs draw their own.
FrameSize frameSizeOf(std::uint32_t style);
void paintFrame(DialogState& st, const Message& m);
bool frameMouse(DialogState& st, const Message& m);
// The close box in the window's outer coordinates; empty without one.
Rect closeBoxRect(const DialogState& st);

// Sends the dialog a Command as a button of that id would (other = the control, if any).
void sendCommand(Window dialog, int id);

// The controls of a dialog in their order, and what a control says of itself.
std::vector<Window> controlsOf(Window dialog);
unsigned dlgCodeOf(Window control, unsigned key = 0, unsigned mods = 0);
// The dialog's direct child that holds w (w itself when it is one); none when there is none.
Window controlHolding(Window dialog, Window w);
// The default button's look follows the focus: a focused push button looks like the default.
void updateDefaultLook(Window dialog, Window focus);

} // namespace plat::dlgimpl
