// Windows-1252 text to and from UTF-8, Latin-1 and Unicode, and the file names of a dropped URI
// list.
#pragma once
#include <string>
#include <vector>

namespace plat {

// The Windows-1252 byte for a Unicode code point; -1 when the code page has none.
int cp1252FromUnicode(unsigned long codePoint);
// Typed characters travel as their Windows-1252 code when the code page has one, and as
// unicodeCharBase + the code point when not, so a text that is UTF-8 can take any of them.
constexpr long unicodeCharBase = 0x01000000;
// The code a typed character travels as; -1 for control characters and what is no character.
int typedCharCode(unsigned long codePoint);
// The characters of UTF-8 text as typed codes; a byte that is not valid UTF-8 is taken as the
// Windows-1252 character it is.
std::vector<int> typedCharCodes(const std::string& utf8);
// The Unicode code point that a Windows-1252 byte shows; the five unassigned bytes stand for
// themselves, so no byte is ever lost on the way out.
unsigned long unicodeFromCp1252(unsigned char byte);

// Windows-1252 text as UTF-8.
std::string utf8FromCp1252(const std::string& text);
// UTF-8 as Windows-1252; characters the code page lacks, and bytes that are not valid UTF-8,
// become '?', so a paste never silently loses a character's place.
std::string cp1252FromUtf8(const std::string& text);
// Windows-1252 text as ISO Latin-1 (the STRING target): bytes 0x80-0x9F that are Latin-1 control
// codes become '?'.
std::string latin1FromCp1252(const std::string& text);
// ISO Latin-1 as Windows-1252: the same bytes, except that the C1 control codes, which mean
// something else in Windows-1252, become '?'.
std::string cp1252FromLatin1(const std::string& text);

// The file names in a text/uri-list (what a file manager drops): one URI a line, '#' lines
// skipped, only file: URIs of this machine ("file:///p", "file://localhost/p", "file:/p"),
// with %XX escapes decoded. Anything else, and names with a NUL, are left out.
std::vector<std::string> pathsFromUriList(const std::string& list);

} // namespace plat
