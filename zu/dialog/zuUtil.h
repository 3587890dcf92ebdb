// The library's small utilities: number and date texts, table look-ups by id, and the wrappers
// of the operating system.
#pragma once
#include "zu/tables/CommandObject.h"

// Decimal text of n, '-' for negatives (buf holds at least 12 characters).
void IntToStr(int n, char* buf);
// An optional '-', then decimal digits up to the first non-digit; held at the int range.
int StrToInt(const char* text);
// Two upper-case hex digits (buf holds at least 3 characters).
void ByteToHex(unsigned char b, char* buf);
// Today's date as "%d %b %Y" and the time as "%X" (buf holds at least 20 characters).
void DateString(char* buf);
void TimeString(char* buf);
// The number of lines (LF or CR separate) with the longest line's length in *lines.
int TextLines(const char* text, int* lines);
void Beep();
// The index of the row with that id, -1 if none.
int FindCmdRow(int id, const CommandObject* table);
// The same for menu tables, whose rows end with a null label.
template <class MenuRow> int FindMenuRow(int id, const MenuRow* table) {
    if (!table) return -1;
    for (int i = 0; table[i].label; ++i)
        if (table[i].id == id) return i;
    return -1;
}

// Thin wrappers of the operating system: 1 done, 0 refused or failed.
int RemoveFile(const char* path);
int RenameFile(const char* from, const char* to);
// Drive letters do not exist here: every drive is refused.
int SetDrive(int drive);
// The variable's value copied into buf (at most max - 1 characters); 0 when it is not set or
// does not fit.
int GetEnv(const char* name, char* buf, int max);
// The user's name cut to the buffer.
int UserName(char* buf, int max);
// The host name, "PC_Win32" when the system gives none.
int ComputerName(char* buf, int max);
int ProcessId();
// 0 when the directory does not fit in the buffer.
int GetCwd(char* buf, int max);
// An empty path is ignored (1).
int SetCwd(const char* path);
void SleepMs(int ms);
