// The tool bar's 16 x 16 icons.
#pragma once
#include "zu/draw/zuDrawTools.h"

// The icon of a tool-bar command id; null for an id without one.
const zuIcon* tavoToolIcon(int id);
