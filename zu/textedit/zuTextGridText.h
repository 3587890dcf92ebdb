// The character grid written out as text rows, for headless runs and view tests.
#pragma once
#include <string>

#include "zu/textedit/zuTextCanvasPane.h"

// One line per visible row, trailing empty cells dropped. Cells of a UTF-8 text are written
// as UTF-8, others as the bytes they hold. With `marked`, highlighted runs
// (attribute 2) stand in [ ], runs of another non-zero attribute in {XX: } with the attribute in
// hex, and a shown caret as '|' before the cell it stands on.
std::string zuTextGridText(const zuTextCanvasPane& pane, bool marked);
