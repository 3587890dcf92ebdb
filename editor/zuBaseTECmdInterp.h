// The base of the IDE's key command sets: q-registers, key recording, the pattern echo and
// keyboard selection.
#pragma once
#include <cstdint>

#include "zu/textedit/zuTextEdCmdInterp.h"

// The q-register store is process-wide: a register recorded in one window plays in another.
// The root class (zuTextEdCmdInterp) offers what every set needs besides: MainKey for keypad
// aliases, AddDigit and SaturatingProduct for counts, CountEntry/StartCount/TakeCount for the
// Esc count prefix, WindowCommand for file commands, ShowHelpDialog with a zuHelpDialog.
class zuBaseTECmdInterp : public zuTextEdCmdInterp {
public:
    // Keys a recording holds at most.
    static constexpr int maxRecord = 2000;
    // Characters of the pattern buffer (at most one less are stored).
    static constexpr int patternSize = 2000;
    // Registers playing registers nest at most this deep; a deeper playback fails, so that a
    // register that plays itself ends instead of exhausting the stack. A register that plays
    // itself until a key fails (a motion at the end of the text) walks this many steps at most.
    static constexpr int maxPlayDepth = 1000;

    zuBaseTECmdInterp(zuTextEditor* editor, zuTextEdParent* window);

    // Edits and shows a pattern being typed on the status line. Backspace takes the last
    // character back; codes outside 1..255 are not characters and are dropped.
    virtual void EchoPattern(int key, char* buf, unsigned max);
    // Appends a key to the record buffer (Backspace takes the last one back) and shows it.
    virtual void RecordKey(int key, unsigned shift);
    // Extends the selection for a shifted cursor key; always 1.
    virtual int SelectByKey(int count, unsigned key, int shift);

    // Copies the record buffer into register letter; 0 for a letter outside a..z or when
    // memory fails (the register is then empty).
    int StoreQRegister(int letter);
    // Plays register letter `times` times through HandleKey; 1 when every key succeeded. The
    // first key that answers 0 or -1 ends the playback.
    int ExecuteQRegister(int letter, int times);
    // The stored keys and shift states (0-terminated), null for a letter outside a..z or an
    // empty register. A stored key may itself be 0: QRegisterLength tells how many there are.
    static const uint32_t* QRegisterKeys(int letter);
    static const uint16_t* QRegisterShifts(int letter);
    // Keys in register letter; 0 when empty or out of range.
    static int QRegisterLength(int letter);

    // Keys in the record buffer.
    int RecordLength() const { return recordCount; }
    // Searches for the pattern typed into the pattern buffer (case ignored, from the cursor).
    // An empty pattern searches for nothing: it leaves the shared find pattern alone and
    // answers 0.
    int FindTypedPattern(int forward);
    // The pattern typed so far.
    const char* TypedPattern() const { return pattern; }

    int qreg = 'a';

protected:
    // Empties the record buffer and resets the count to 1 (recording starts).
    void StartRecording();
    // Empties the pattern buffer (pattern entry starts).
    void StartPattern() { pattern[0] = 0; }

    uint32_t recordKeys[maxRecord + 2] = {};
    uint16_t recordShifts[maxRecord + 2] = {};
    int recordCount = 0;
    char pattern[patternSize] = {};
};
