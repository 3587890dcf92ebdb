// The state shared by every window of the process: the window lists, activation and tiling.
#pragma once
#include <vector>

class zuWindow;
class zuCmdWindow;

struct zuWindowState {
    std::vector<zuWindow*> all;    // every window, newest first
    std::vector<zuCmdWindow*> cmd; // the command windows, newest first
    int children = 0;              // frame children made so far
    bool maximized = false;        // the user maximized a window and has not restored one
    zuWindow* activated[2] = {};   // the two windows activated last, newest first
    int tilePercent = 0;           // 0: no tiling
    std::vector<zuWindow*> band;   // up to four windows of the first band

    static zuWindowState& Get();
};
