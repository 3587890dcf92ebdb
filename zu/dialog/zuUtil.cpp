// The library's small utilities: number and date texts, table look-ups and the system wrappers.
#include "zu/dialog/zuUtil.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include <pwd.h>
#include <unistd.h>

#include "platform/os/Files.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuCmd.h"

namespace {

// Copies text into a buffer of max bytes when it fits whole; 0 otherwise.
int CopyWhole(const std::string& text, char* buf, int max) {
    // The closing zero needs room too: a text of 5 characters fits from max = 6 on. A text that
    // does not fit leaves an empty buffer, never a part of it.
    if (!buf || max <= 0) return 0;
    if (text.size() >= std::size_t(max)) {
        buf[0] = 0;
        return 0;
    }
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return 1;
}

void FormatNow(const char* format, char* buf) {
    if (!buf) return;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The limit of 20 counts the closing zero. When the text does not fit, strftime returns 0 and
    // leaves the buffer's content undefined, so it is emptied.
    if (std::strftime(buf, 20, format, &local) == 0) buf[0] = 0;
}

} // namespace

void IntToStr(int n, char* buf) {
    if (!buf) return;
    // Counted in a wider type so that the most negative int has its digits too.
    long long v = n;
    char digits[24];
    int len = 0;
    unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : v;
    // Digits come out lowest first and are turned round below: -120 collects 0, 2, 1 and is
    // written as "-120". Testing at the end of the loop gives 0 its one digit.
    do {
        digits[len++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    int i = 0;
    if (v < 0) buf[i++] = '-';
    while (len)
        buf[i++] = digits[--len];
    buf[i] = 0;
}

int StrToInt(const char* text) {
    if (!text) return 0;
    bool negative = *text == '-';
    if (negative) ++text;
    long long v = 0;
    // Digits past the int range hold the value at its limit instead of wrapping.
    for (; *text >= '0' && *text <= '9'; ++text) {
        v = v * 10 + (*text - '0');
        // The cap is one above INT_MAX, the size of INT_MIN, so "-2147483648" is read exactly.
        // Capping at every digit also keeps v * 10 far inside long long, however long the text.
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;
    }
    if (negative) return v > INT_MAX ? INT_MIN : int(-v);
    return v > INT_MAX ? INT_MAX : int(v);
}

void ByteToHex(unsigned char b, char* buf) {
    if (!buf) return;
    const char* hex = "0123456789ABCDEF";
    // The high half comes first: 0xA7 gives "A7".
    buf[0] = hex[b >> 4];
    buf[1] = hex[b & 15];
    buf[2] = 0;
}

void DateString(char* buf) {
    FormatNow("%d %b %Y", buf);
}

void TimeString(char* buf) {
    FormatNow("%X", buf);
}

int TextLines(const char* text, int* lines) {
    return zuTextLines(text ? text : "", lines);
}

void Beep() {
    plat::beep();
}

// With duplicate ids the first row wins; a null table gives -1.
int FindCmdRow(int id, const CommandObject* table) {
    for (int i = 0; table && table[i].kind != CmdKind::EndOfTable; ++i)
        if (table[i].id == id) return i;
    return -1;
}

int RemoveFile(const char* path) {
    return path && *path && plat::removeFile(path) ? 1 : 0;
}

int RenameFile(const char* from, const char* to) {
    return from && to && *from && *to && plat::renameFile(from, to) ? 1 : 0;
}

int SetDrive(int) {
    return 0;
}

int GetEnv(const char* name, char* buf, int max) {
    const char* v = name ? std::getenv(name) : nullptr;
    // A variable that is set but empty is not caught here: it returns 1 with an empty buffer,
    // while an unset one returns 0.
    if (!v) {
        if (buf && max > 0) buf[0] = 0;
        return 0;
    }
    return CopyWhole(v, buf, max);
}

int UserName(char* buf, int max) {
    if (!buf || max <= 0) return 0;
    const char* name = std::getenv("USER");
    if (!name || !*name) {
        passwd* pw = getpwuid(getuid());
        name = pw ? pw->pw_name : "";
    }
    // Unlike the other texts here, a long name is cut rather than refused: max = 5 keeps 4
    // characters. With max = 1 nothing is left and the result is 0.
    std::string cut = std::string(name).substr(0, std::size_t(max - 1));
    std::memcpy(buf, cut.c_str(), cut.size() + 1);
    return cut.empty() ? 0 : 1;
}

int ComputerName(char* buf, int max) {
    char host[256] = {};
    // The size passed is one short of the array, so the last byte stays zero and the name is
    // terminated even if the system cuts it.
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) std::strcpy(host, "PC_Win32");
    return CopyWhole(host, buf, max);
}

int ProcessId() {
    return int(getpid());
}

int GetCwd(char* buf, int max) {
    if (!buf || max <= 0) return 0;
    // After a failed getcwd the buffer's content is undefined, so it is emptied before 0 is
    // returned.
    return getcwd(buf, std::size_t(max)) ? 1 : (buf[0] = 0, 0);
}

int SetCwd(const char* path) {
    if (!path || !*path) return 1;
    return chdir(path) == 0 ? 1 : 0;
}

void SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
