// The editor's state record, its class-wide settings and the interfaces it reports through.
#pragma once

// Eight public ints of every editor, in this order; callers copy it whole or use single members.
struct zuTextEdState {
    int changeCount = 0; // edits since load, save or clear; 0 means unchanged
    int fileType = 0;    // language code, set by the IDE window
    int autoIndent = 0;  // Enter copies the previous line's indentation
    int resetCounter = 0;
    int painting = 1;   // 0 suppresses every screen update
    int insertMode = 1; // 1 insert, 0 overtype
    int spare = 0;
    int readOnly = 0; // 1: view mode, every modifying operation refuses
};

// Settings shared by every editor, read and written as one record.
struct zuTextEdSettings {
    int findAtStart = 0;           // a found text leaves the cursor at its start (1) or after it
    int scrollMode = 0;            // 0 the cursor moves on screen, 1 the text moves under it
    int deleteSelectionOnType = 1; // typing replaces the highlight
    int tabSpacing = 8;
    int wrapLimit = 0; // right margin for filling; 0 switches filling off
    int braceIndent = 2;
};

// The editor's parent window, as far as the engine needs it: the Cut, Copy and Undo commands
// follow the highlight and the undo record, and the interpreters send file commands.
class zuTextEdParent {
public:
    virtual ~zuTextEdParent() = default;
    virtual void SetCommandSensitive(int id, bool sensitive) = 0;
    virtual void SetCommandLabel(int id, const char* label) = 0;
    // A command sent as if chosen from a menu or tool bar; -1 when the window does not take it.
    virtual int DispatchCommand(int id, int value, int kind) = 0;
};
