// The items of the loop's queue: posted messages and the input the backend delivered.
// Nothing outside platform/window includes this.
#pragma once

#include "platform/window/Message.h"

#include <string>
#include <vector>

namespace plat::core {

struct Input {
    enum Kind { Posted, Key, Button, Move, Wheel, Close, Configure, Expose, Focus, Drop };
    Kind kind = Posted;
    Message msg{};     // Posted
    Window top{};      // the top-level window the input came to
    Point p{};         // in the top-level window's own coordinates
    unsigned code = 0; // Key
    unsigned mods = 0;
    bool flag = false; // Key: a character; Button: pressed; Focus: gained
    int button = 0;
    int delta = 0;
    Rect rect{};                      // Configure, Expose
    std::vector<std::string> files{}; // Drop, and posted messages that carry files
};

// Turns one queue item into messages and sends them.
void dispatchInput(Input& in);

} // namespace plat::core
