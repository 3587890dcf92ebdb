// The IDE's generic command set: the library's modeless bindings with Shift-cursor selection,
// status-line pattern search, beautify and q-registers.
#pragma once
#include "editor/zuBaseTECmdInterp.h"

class zuStandardCI : public zuBaseTECmdInterp {
public:
    zuStandardCI(zuTextEditor* editor, zuTextEdParent* window);

    int HandleKey(unsigned key, int shift) override;
    void ShowHelp() override;

    // ^F: the keys up to Esc type a pattern on the status line; the count stays for the
    // direction of the search.
    int BeginPatternEntry();
    // ^Q: the keys up to the next ^Q are recorded into the selected register.
    int BeginRecording();

    // The help dialog of this set.
    static const zuHelpDialog help;

    int findEntry = 0;  // a search pattern is being typed
    int recording = 0;  // keys are being recorded
    int qregSelect = 0; // the next key names the q-register

private:
    int EndPatternEntry();
    int EndRecording();
    int SelectRegister(unsigned key);
    int RunPrefix(unsigned key, int shift);
    int RunKey(unsigned key, int shift);

    static const Binding ownKeys[];
    static const Binding ownPrefix[];
};
