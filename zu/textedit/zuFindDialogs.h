// The text editor's Find, Find/Replace and "Replace?" dialogs, declared as command tables.
#pragma once
#include "platform/window/Geometry.h"
#include "zu/tables/CommandObject.h"

struct zuFindState;
class zuTextEdParent;

// Item ids of the Find and Find/Replace dialogs. The frames and labels need ids only so that
// other rows can be placed relative to them.
enum zuFindItem {
    zuFindSpacer = 90,
    zuFindLabel = 91,
    zuFindText = 92,
    zuFindFromCursor = 93,
    zuFindEntireFile = 94,
    zuFindForward = 95,
    zuFindBackward = 96,
    zuFindCaseSensitive = 97,
    zuFindNewLabel = 98,
    zuFindNewText = 99,
    zuFindConfirm = 100,
    zuFindRangeFrame = 101,
    zuFindDirectionFrame = 102,
    zuFindOptionsFrame = 103,
};

// The Find dialog. It is made when the command runs and dropped afterwards.
class zuFindDialog {
public:
    static constexpr const char* title = "Find";
    static const CommandObject table[];
    // Shows the dialog filled from `fs` and, unless it was cancelled, stores its values back.
    // Returns zuIdOk when "  Find  " closed it, else zuIdCancel.
    int Run(zuFindState& fs);
};

// The Find/Replace dialog, made and dropped like the Find dialog.
class zuReplaceDialog {
public:
    static constexpr const char* title = "Find/Replace";
    static const CommandObject table[];
    // Shows the dialog filled from `fs` and, unless it was cancelled, stores its values back,
    // with replaceAll set when "Replace All " closed it. Returns zuIdOk, zuIdReplaceAll or
    // zuIdCancel.
    int Run(zuFindState& fs);
};

// The question asked for each match while replacing with confirmation. Every editor owns one.
class zuTEConfirm {
public:
    enum Answer { Yes = 800, YesNext = 801, No = 802, NoNext = 803, Stop = 804, YesAll = 805 };
    static constexpr const char* title = "Replace?";
    static const CommandObject table[];

    explicit zuTEConfirm(zuTextEdParent* owner) : owner(owner) {}
    // Shows the question clear of `match` (screen pixels; empty: centred like any dialog) and
    // returns the answer, 800-805: the button pressed, or Stop when the dialog could not be
    // shown or ended without one.
    int Ask(const plat::Rect& match = {});
    zuTextEdParent* Owner() const { return owner; }

private:
    zuTextEdParent* owner;
};
