// How a message becomes console lines: trailing blanks trimmed, long text wrapped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The console is never narrower than this for wrapping.
constexpr int minMessageWidth = 8;

// The lines that AppendMessage adds for text on a console of `width` columns (raised to
// minMessageWidth): trailing blanks, tabs, CR and LF removed; a text that fits is one line;
// a longer one gives width - 1 characters, then continuation lines that start with "+ " (text
// starting with '>') or "*  " and hold at most width characters. No character is lost or
// repeated.
std::vector<std::string> WrapMessage(std::string_view text, int width);
