// The root of the key command interpreters: every editor owns exactly one.
#pragma once

class zuTextEditor;
class zuTextEdParent;

// Key codes of keys without a character (their keypad aliases are accepted wherever they are).
enum zuKeyCode : unsigned {
    zuKeyBackspace = 8,
    zuKeyTab = 9,
    zuKeyEnter = 13,
    zuKeyEsc = 27,
    zuKeyDelete = 0x7F,
    zuKeyShiftTab = 0xFF09,
    zuKeyEnter2 = 0xFF0D,
    zuKeyHome = 0xFF50,
    zuKeyLeft = 0xFF51,
    zuKeyUp = 0xFF52,
    zuKeyRight = 0xFF53,
    zuKeyDown = 0xFF54,
    zuKeyPageUp = 0xFF55,
    zuKeyPageDown = 0xFF56,
    zuKeyEnd = 0xFF57,
    zuKeyInsert = 0xFF58,
    zuKeyDelete2 = 0xFF7F,
    zuKeyF1 = 0xFFC1,
};

// Shift state bits.
enum { zuShift = 1, zuControl = 4 };

// The generic interpreter that an editor owns until another is installed. The key bindings of
// the command sets are built on it; this root hands every key to the editor's TypeChar.
class zuTextEdCmdInterp {
public:
    zuTextEdCmdInterp(zuTextEditor* editor, zuTextEdParent* window);
    virtual ~zuTextEdCmdInterp();
    // The key dispatcher: 1 done, 0 failed, -1 not a command of this set.
    virtual int HandleKey(unsigned key, int shift);
    virtual zuTextEditor* GetEditor() { return editor; }
    virtual zuTextEdParent* GetWindow() { return window; }
    // Called once right after the interpreter is installed.
    virtual void ActivateSet() {}
    // Shows the help listing of the set.
    virtual void ShowHelp() {}
    // Called after a mouse click moved the cursor.
    virtual void CursorMoved(int, int) {}

    int count = 1;
    int countSign = 0;
    int prefixKey = 1;
    int prefixPending = 0;

protected:
    zuTextEditor* editor;
    zuTextEdParent* window;
};
