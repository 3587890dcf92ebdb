// The replay file: reading its lines into actions, and applying them to a target.
#pragma once
#include <string>
#include <vector>

#include "zu/app/zuKeyNotation.h"

// One line of a replay file. The meaning of a, b and c follows the kind:
//   Keys        keys holds the line's keys, typed one by one;
//   Wait        a = milliseconds the clock advances;
//   Click       a = x, b = y (pixels in the canvas), c = button 1..3 (1 when not given);
//   RightClick  a = x, b = y;
//   Cell        a = row, b = column of the text cell, c = button 1..3 (1 when not given);
//   Cursor      a = line, b = column, both 1-based;
//   Menu        a = the command id;
//   Dump        file = where the active editor's text goes;
//   Screenshot  file = the .png file the frame goes to;
//   Emulation   a = key set: 0 generic, 1 Kip, 2 Vi.
// line is the 1-based line of the file the action came from.
struct zuReplayAction {
    enum Kind { Keys, Wait, Click, RightClick, Cell, Cursor, Menu, Dump, Screenshot, Emulation };
    Kind kind = Keys;
    std::vector<zuKeyStroke> keys;
    long long a = 0, b = 0, c = 0;
    std::string file;
    int line = 0;
};

// The largest replay file zuReadReplayFile accepts.
constexpr long long zuMaxReplayFileSize = 16LL * 1024 * 1024;

// Reads replay text (LF or CR LF line ends) into actions, one a line; comment lines ('#' first)
// and empty lines give none. On bad input returns false, leaves out as it was and sets error to
// a message naming the line and the fault.
bool zuReadReplay(const std::string& text, std::vector<zuReplayAction>& out, std::string& error);

// Reads a replay file: a regular file of at most zuMaxReplayFileSize bytes.
bool zuReadReplayFile(const std::string& path, std::vector<zuReplayAction>& out,
                      std::string& error);

// What a replay is applied to: one call for each key or directive, in the file's order.
class zuReplayTarget {
public:
    virtual ~zuReplayTarget();
    virtual void Key(const zuKeyStroke& key) = 0;
    virtual void Wait(long long ms) = 0;
    virtual void Click(int x, int y, int button) = 0;
    virtual void RightClick(int x, int y) = 0;
    virtual void Cell(int row, int col, int button) = 0;
    virtual void Cursor(int line, int col) = 0;
    virtual void Menu(int id) = 0;
    virtual void Dump(const std::string& file) = 0;
    virtual void Screenshot(const std::string& file) = 0;
    virtual void Emulation(int set) = 0;
    // Called after every line's action: the place to process the events it left pending.
    virtual void AfterItem() {}
};

// Applies the actions in order, calling AfterItem after each one.
void zuPlayReplay(const std::vector<zuReplayAction>& actions, zuReplayTarget& target);
