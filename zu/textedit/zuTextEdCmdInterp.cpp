// The root interpreter: keys that no binding takes are typed.
#include "zu/textedit/zuTextEdCmdInterp.h"

#include "zu/textedit/zuTextEditor.h"

zuTextEdCmdInterp::zuTextEdCmdInterp(zuTextEditor* ed, zuTextEdParent* win)
    : editor(ed), window(win) {}

zuTextEdCmdInterp::~zuTextEdCmdInterp() = default;

int zuTextEdCmdInterp::HandleKey(unsigned key, int shift) {
    return editor->TypeChar(static_cast<int>(key), shift);
}
