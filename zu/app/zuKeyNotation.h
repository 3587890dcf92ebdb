// The replay key notation: plain characters, and named keys in angle brackets.
#pragma once
#include <string>
#include <vector>

// One key as the window's key translation delivers it.
struct zuKeyStroke {
    unsigned key;
    int shift;
};

// Turns a line of the notation into keys: characters stand for themselves; <Esc> <CR> <Tab>
// <BS> <Del> <Up> <Down> <Left> <Right> <Home> <End> <PageUp> <PageDown> <Insert> <F1>..<F16>
// name keys, <C-x> is Ctrl with a letter (codes 1-26), <S-name> and <C-S-name> and <C-name>
// give the shift states of named keys, <lt> is '<', <U+20AC> a Unicode character. A '<' that starts no known name is the
// character itself. Returns false (and keys as far as they went) for a name it does not know,
// which `bad` then shows.
bool zuParseKeys(const std::string& line, std::vector<zuKeyStroke>& keys,
                 std::string* bad = nullptr);
