// The pieces of printing a source file that need no printer: Tab expansion and the header.
#pragma once
#include <ctime>
#include <string>

// Copies the line into out (size bytes, NUL included), a Tab becoming blanks to the next
// multiple of tabSpacing in what was copied, or "^I" when tabSpacing is below 1. What does
// not fit is cut. Returns the length copied.
int zuedExpandTabs(const char* line, char* out, int size, int tabSpacing);

// The date and time of a header, "21 Dec 2003 14:05:09": month names and the time as the
// user's locale writes them, the C locale's when the environment names none (or one that is
// not installed).
std::string zuedPrintStamp(const std::tm& when);

// "title - stamp - Page n".
std::string zuedPrintHeader(const char* title, const std::string& stamp, int page);
