// The root of the key command interpreters, and the library's generic set that every editor
// owns until another is installed.
#pragma once

#include "zu/tables/CommandObject.h"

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

// Item ids of every set's help dialog: the label with the set's title and the list of lines.
enum { zuHelpLabelId = 8000, zuHelpListId = 8001 };

// A set's help dialog: the dialog title, the message it is shown with, and its three-row table
// (the Close button, the label, the list of help lines).
struct zuHelpDialog {
    const char* title;
    const char* message;
    const CommandObject* table;
};

// The library's generic interpreter: counts after Esc, two-key commands after the prefix key,
// and the modeless arrow-key bindings. The IDE's command sets derive from it.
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
    virtual void ShowHelp();
    // Called after a mouse click moved the cursor.
    virtual void CursorMoved(int, int) {}

    // The main code of a key: keypad aliases become the key they stand for, others stay.
    static unsigned MainKey(unsigned key);
    // count × 10 + digit, held at the int range instead of overflowing.
    static int AddDigit(int count, int digit);
    // a × b held at the int range.
    static int SaturatingProduct(int a, int b);
    // Shows a help dialog through the dialog host; returns the id that closed it.
    static int ShowHelpDialog(const zuHelpDialog& help);
    // The help dialog of this library set.
    static const zuHelpDialog help;

    // What a binding is given: the editor, the key (its main code), the shift state and the
    // count n.
    struct KeyCall {
        zuTextEditor& ed;
        unsigned key;
        int shift;
        int n;
    };
    // One row of a key table; a table ends with a row whose key is 0.
    struct Binding {
        unsigned key;
        int (*run)(zuTextEdCmdInterp& ci, const KeyCall& k);
    };
    // The row for key, or null.
    static const Binding* FindBinding(const Binding* table, unsigned key);
    // Runs the row for key in table with the count n; false when the table has no row for it.
    bool RunBinding(const Binding* table, unsigned key, int shift, int n, int& result);

    // A command for the parent window, sent as if chosen from its menu: the window's answer,
    // 0 when there is no window or it does not take the command.
    int WindowCommand(int id);
    // n screenfuls in lines, held at the int range.
    int PageLines(int n);
    // A count of lines held to the text's size plus one: more lines than the text holds act
    // like a move (or deletion) to its end, and the line arithmetic cannot overflow.
    int WithinText(int lines);

    int count = 1;
    int countSign = 0;
    int prefixKey = 1;
    int prefixPending = 0;

protected:
    // The count prefix while digits are typed: true when the key was taken. Any other key ends
    // the count with its sign applied and is then handled as a command.
    bool CountEntry(unsigned key);
    // Esc as a command: the keys after it type a count.
    int StartCount();
    // The count for the command about to run; the next command starts from 1 again.
    int TakeCount();
    // The bindings shared by the library set and the IDE's generic set, with their fallbacks:
    // main keys nobody binds are typed, prefix keys nobody binds answer -1.
    int RunSharedKey(unsigned key, int shift, int n);
    int RunSharedPrefix(unsigned key, int shift, int n);

    zuTextEditor* editor;
    zuTextEdParent* window;

private:
    static const Binding libraryKeys[];
    static const Binding libraryPrefix[];
    static const Binding sharedKeys[];
    static const Binding sharedPrefix[];
};
