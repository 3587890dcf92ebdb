// The q-register store with recording and playback, the echo of typed patterns and recorded
// keys, and keyboard selection.
#include "editor/zuBaseTECmdInterp.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "zu/textedit/zuTextEditor.h"

namespace {

// One register: its keys and shift states, each array 0-terminated. The length is kept apart
// from the terminator because a recorded key may itself be 0.
struct QRegister {
    std::unique_ptr<uint32_t[]> keys;
    std::unique_ptr<uint16_t[]> shifts;
    int length = 0;
    int capacity = 0; // entries of each array, the terminator included
};

QRegister registers[26];
// How deep registers are playing registers right now, over every editor.
int playDepth = 0;

constexpr size_t recordEchoLimit = 250;
constexpr size_t patternEchoLimit = 254;

// A key's result counts as done unless it failed (0) or was not a command (-1).
bool Succeeded(int result) {
    return result != 0 && result != -1;
}

bool IsRegister(int letter) {
    return letter >= 'a' && letter <= 'z';
}

// A control character as the status line shows it: Esc as "$", others as "^" and a letter.
void AppendControl(std::string& out, unsigned code) {
    if (code == zuKeyEsc) {
        out += '$';
    } else {
        out += '^';
        out += static_cast<char>(code + 64);
    }
}

std::string RecordEcho(const uint32_t* keys, int n) {
    std::string out;
    for (int i = 0; i < n && out.size() < recordEchoLimit; ++i) {
        if (keys[i] < 32)
            AppendControl(out, keys[i]);
        else if (keys[i] < 256)
            out += static_cast<char>(keys[i]);
        else
            out += "{fn}";
    }
    if (out.size() > recordEchoLimit) out.resize(recordEchoLimit);
    return out;
}

std::string PatternEcho(const char* buf) {
    std::string out;
    for (const char* p = buf; *p && out.size() < patternEchoLimit; ++p) {
        unsigned code = static_cast<unsigned char>(*p);
        if (code < 32)
            AppendControl(out, code);
        else
            out += *p;
    }
    if (out.size() > patternEchoLimit) out.resize(patternEchoLimit);
    return out;
}

std::string PlayStatus(int letter, const char* what) {
    std::string text = "Q[";
    text += static_cast<char>(letter);
    text += "] - ";
    return text + what;
}

} // namespace

zuBaseTECmdInterp::zuBaseTECmdInterp(zuTextEditor* ed, zuTextEdParent* win)
    : zuTextEdCmdInterp(ed, win) {}

void zuBaseTECmdInterp::EchoPattern(int key, char* buf, unsigned max) {
    if (!buf || max == 0) return;
    size_t len = strnlen(buf, max - 1);
    buf[len] = 0;
    if (key == zuKeyBackspace) {
        if (len > 0) buf[--len] = 0;
    } else if (key >= 1 && key <= 255 && len + 1 < max) {
        // A key without a character (a cursor key, a function key) has no byte to stand for
        // it, and 0 would end the pattern, so neither is stored.
        buf[len++] = static_cast<char>(key);
        buf[len] = 0;
    }
    editor->StatusMessage(PatternEcho(buf).c_str());
}

void zuBaseTECmdInterp::RecordKey(int key, unsigned shift) {
    if (key == zuKeyBackspace) {
        if (recordCount > 0) --recordCount;
    } else if (recordCount < maxRecord) {
        recordKeys[recordCount] = static_cast<uint32_t>(key);
        recordShifts[recordCount] = static_cast<uint16_t>(shift);
        ++recordCount;
    }
    recordKeys[recordCount] = 0;
    recordShifts[recordCount] = 0;
    editor->StatusMessage(RecordEcho(recordKeys, recordCount).c_str());
}

void zuBaseTECmdInterp::StartRecording() {
    recordCount = 0;
    recordKeys[0] = 0;
    recordShifts[0] = 0;
    count = 1;
}

int zuBaseTECmdInterp::SelectByKey(int n, unsigned key, int shift) {
    bool control = (shift & zuControl) != 0;
    n = WithinText(n);
    switch (MainKey(key)) {
    case zuKeyHome:
        editor->ExtendSelection(control ? -99999 : 0, -1000);
        break;
    case zuKeyEnd:
        editor->ExtendSelection(control ? 99999 : 0, 1000);
        break;
    case zuKeyUp:
        editor->ExtendSelection(-n, 0);
        break;
    case zuKeyDown:
        editor->ExtendSelection(n, 0);
        break;
    case zuKeyLeft:
        editor->ExtendSelection(0, -1);
        break;
    case zuKeyRight:
        editor->ExtendSelection(0, 1);
        break;
    default:
        break;
    }
    return 1;
}

int zuBaseTECmdInterp::FindTypedPattern(int forward) {
    if (pattern[0] == 0) return 0;
    return editor->Find(pattern, 0, forward, 0);
}

int zuBaseTECmdInterp::StoreQRegister(int letter) {
    if (!IsRegister(letter)) return 0;
    QRegister& r = registers[letter - 'a'];
    int n = recordCount;
    if (r.capacity < n + 1) {
        r.keys.reset();
        r.shifts.reset();
        r.capacity = r.length = 0;
        r.keys.reset(new (std::nothrow) uint32_t[n + 1]);
        r.shifts.reset(new (std::nothrow) uint16_t[n + 1]);
        if (!r.keys || !r.shifts) {
            r.keys.reset();
            r.shifts.reset();
            return 0;
        }
        r.capacity = n + 1;
    }
    std::memcpy(r.keys.get(), recordKeys, sizeof(uint32_t) * static_cast<size_t>(n));
    std::memcpy(r.shifts.get(), recordShifts, sizeof(uint16_t) * static_cast<size_t>(n));
    r.keys[n] = 0;
    r.shifts[n] = 0;
    r.length = n;
    return 1;
}

int zuBaseTECmdInterp::ExecuteQRegister(int letter, int times) {
    if (!IsRegister(letter)) {
        editor->ErrorMessage("Valid range is <a-z>!");
        return 0;
    }
    const QRegister& r = registers[letter - 'a'];
    if (r.length == 0) {
        editor->StatusMessage(PlayStatus(letter, "Empty - no commands").c_str());
        return 0;
    }
    if (playDepth >= maxPlayDepth) {
        editor->StatusMessage(PlayStatus(letter, "Did not complete").c_str());
        return 0;
    }
    // The keys are played from a copy: a recording stored while they play may replace the
    // register's arrays.
    std::vector<uint32_t> keys(r.keys.get(), r.keys.get() + r.length);
    std::vector<uint16_t> shifts(r.shifts.get(), r.shifts.get() + r.length);
    editor->StatusMessage(PlayStatus(letter, "Executing").c_str());
    int painting = editor->state.painting;
    if (times > 1) editor->state.painting = 0;
    ++playDepth;
    bool ok = true;
    for (int t = 0; t < times && ok; ++t)
        for (size_t i = 0; i < keys.size() && ok; ++i)
            ok = Succeeded(HandleKey(keys[i], shifts[i]));
    --playDepth;
    editor->state.painting = painting;
    editor->Repaint();
    editor->StatusMessage(PlayStatus(letter, ok ? "Done" : "Did not complete").c_str());
    return ok ? 1 : 0;
}

const uint32_t* zuBaseTECmdInterp::QRegisterKeys(int letter) {
    if (!IsRegister(letter) || registers[letter - 'a'].length == 0) return nullptr;
    return registers[letter - 'a'].keys.get();
}

const uint16_t* zuBaseTECmdInterp::QRegisterShifts(int letter) {
    if (!IsRegister(letter) || registers[letter - 'a'].length == 0) return nullptr;
    return registers[letter - 'a'].shifts.get();
}

int zuBaseTECmdInterp::QRegisterLength(int letter) {
    return IsRegister(letter) ? registers[letter - 'a'].length : 0;
}
