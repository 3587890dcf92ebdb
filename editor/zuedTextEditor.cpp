// Reading a source file into the editor, writing it back, and the backup copies.
//
//   Reading    ReadSourceFile, the load passes, the NUL stand-in, the notices
//   Writing    WriteSourceFile, the lines with their ends, the "date:" stamp
//   Backups    the ".bk0" copy, its turn into ".bak", DropBackup
#include "editor/zuedTextEditor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/os/AtomicFile.h"
#include "platform/os/BackupCopy.h"
#include "platform/os/LineSplitter.h"
#include "zu/dialog/zuDialogHost.h"

zuedSourcePrefs zuedTextEditor::prefs;
int zuedTextEditor::clickCount = 0;

namespace {

// Files are written a mebibyte at a time: large enough that the system calls cost nothing next
// to the work on the lines, small enough never to matter beside the text.
constexpr size_t chunkSize = 1 << 20;
// They are read into a smaller buffer, which stays in the processor's cache while its lines
// are cut and costs the text's memory peak next to nothing.
constexpr size_t readSize = 64 << 10;
// Fewer bytes than most lines of source hold, for guessing a file's number of lines.
constexpr long long likelyLineBytes = 16;
// Only the head of a file carries the "date:" stamp.
constexpr int stampedLines = 12;

class EditorSink : public plat::LineSink {
public:
    explicit EditorSink(zuTextEditor* e) : ed(e) {}
    bool line(const char* text, size_t len) override {
        return ed->AddLineChars(text, static_cast<int>(len)) == 1;
    }

private:
    zuTextEditor* ed;
};

void Notice(const std::string& text) {
    zuTheDialogHost().Notice("Notice", text.c_str());
}

std::string Counted(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

// ---- Reading

int zuedTextEditor::ReadSourceFile(const char* path, int paint) {
    if (!path || !*path) return 0;
    plat::FileReader file;
    if (!file.open(path)) return 0;
    pendingBackup.clear();
    // The copy is the file exactly as it is on disk; it is made while the text is read.
    MakeBackup(path);
    LoadCounts counts;
    LoadEnd end = LoadText(file, counts);
    splitLines = counts.splitLines;
    FinishBackup();
    viewOnly = end == LoadEnd::whole ? 0 : 1;
    viewOnlyFile = file.id();
    if (viewOnly) state.readOnly = 1;
    DisplayFromLine(1, paint);
    TellAboutLoad(end, counts);
    return 1;
}

// One pass over the file into a fresh text. With no stand-in the pass stops at the first NUL.
zuedTextEditor::LoadEnd zuedTextEditor::LoadLines(plat::FileReader& file, char standIn,
                                                  LoadCounts& counts) {
    ResetBuffer();
    // Room for the lines the file is likely to hold, so that the table is not copied as it
    // grows; slots that stay unused cost address space only.
    store.Reserve(static_cast<int>(std::min(file.size() / likelyLineBytes, 1LL << 26)));
    plat::LineSplitter split(readSize, maxLine, standIn);
    EditorSink sink(this);
    LoadEnd end = LoadEnd::whole;
    zuUtf8::Detector detector;
    bool anyBytes = false;
    for (;;) {
        size_t room = 0;
        char* space = split.space(room);
        long n = file.read(space, room);
        if (n > 0) detector.Feed(space, static_cast<size_t>(n)), anyBytes = true;
        if (n < 0) {
            // The lines before the error are kept, the unfinished one too: the text is shown
            // in view mode, and a part line tells the user more than a missing one.
            split.finish(sink);
            end = LoadEnd::readError;
            break;
        }
        bool ok = n == 0 ? split.finish(sink) : split.take(static_cast<size_t>(n), sink);
        if (!ok) {
            end = split.stoppedAtNul() ? LoadEnd::nulFound : LoadEnd::storeFull;
            break;
        }
        if (n == 0) break;
    }
    counts = {split.splitLines(), split.nulBytes()};
    // An empty file is a new text; any other is UTF-8 only when its bytes say so.
    SetEncoding(anyBytes ? detector.Result() : zuTextEncoding::utf8);
    return end;
}

// The store cannot hold NUL, so a control character that the file does not use stands for
// it, and saving turns it back into NUL: the file survives a load and save unchanged. The
// choice needs a look at the whole file, which only files holding NUL pay for.
static int ChooseNulStandIn(plat::FileReader& file) {
    if (!file.rewind()) return -1;
    bool seen[32] = {};
    std::vector<char> buf(chunkSize);
    long n;
    while ((n = file.read(buf.data(), buf.size())) > 0)
        for (long i = 0; i < n; ++i) {
            unsigned char c = static_cast<unsigned char>(buf[i]);
            if (c < 32) seen[c] = true;
        }
    if (n < 0 || !file.rewind()) return -1;
    // SUB is the character meant to stand for one that cannot be shown; then any other.
    if (!seen[0x1A]) return 0x1A;
    for (int c = 1; c < 32; ++c)
        if (!seen[c] && c != '\t' && c != '\n' && c != '\r') return c;
    return 0;
}

zuedTextEditor::LoadEnd zuedTextEditor::LoadText(plat::FileReader& file, LoadCounts& counts) {
    nulStandIn = 0;
    LoadEnd end = LoadLines(file, 0, counts);
    if (end != LoadEnd::nulFound) return end;
    int standIn = ChooseNulStandIn(file);
    if (standIn < 0) return LoadEnd::readError;
    // With every control character in use the NUL bytes cannot be kept; SUB shows them.
    end = LoadLines(file, static_cast<char>(standIn ? standIn : 0x1A), counts);
    if (standIn == 0) return end == LoadEnd::whole ? LoadEnd::nulFound : end;
    nulStandIn = static_cast<char>(standIn);
    return end;
}

void zuedTextEditor::TellAboutLoad(LoadEnd end, const LoadCounts& counts) {
    if (end == LoadEnd::readError)
        Notice("The file could not be read to its end. What was read is shown in view mode.");
    else if (end == LoadEnd::storeFull)
        Notice("File too big -- only paritally read.");
    else if (end == LoadEnd::nulFound)
        Notice("The file holds NUL bytes and every control character, so its NUL bytes "
               "cannot be kept. They are shown as ^Z, and the file in view mode.");
    // The limit is in bytes, which a UTF-8 text has more of than characters.
    if (counts.splitLines > 0)
        Notice(Counted(counts.splitLines, "line was", "lines were") + " longer than 1999 " +
               (IsUtf8() ? "bytes" : "characters") +
               " and split into lines of at most 1999. Saving writes the pieces as separate "
               "lines.");
    if (nulStandIn) {
        char shown[3] = {'^', static_cast<char>(nulStandIn + 64), '\0'};
        Notice("The file holds " + Counted(counts.nulBytes, "NUL byte", "NUL bytes") +
               ", shown as " + shown + ". Saving writes them back as NUL bytes, and a " + shown +
               " typed into the text as a NUL byte too.");
    }
}

// ---- Writing

int zuedTextEditor::WriteSourceFile(const char* path) {
    plat::FileId id;
    bool overPartial = path && viewOnly && plat::fileIdOf(path, id) && id == viewOnlyFile;
    plat::AtomicFile out;
    bool ready = path && *path && !overPartial && out.begin(path) && WriteLines(out);
    if (ready) FlushBackup();
    if (!ready || !out.commit()) {
        StatusMessage("Can't save file");
        return 0;
    }
    RotateBackup();
    state.changeCount = 0;
    return 1;
}

bool zuedTextEditor::StampsDates(int n) {
    switch (state.fileType) {
    case 1:
    case 2:
    case 3:
    case 8:
        return true;
    case 9: // Fortran: only comment lines, which begin with C
        return LineText(n)[0] == 'c' || LineText(n)[0] == 'C';
    default:
        return false;
    }
}

static bool IdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where the stamp goes: the first "date:" that does not end a longer word ("update:").
static size_t FindDateTag(std::string_view line) {
    for (size_t at = line.find("date:"); at != std::string_view::npos;
         at = line.find("date:", at + 1))
        if (at == 0 || !IdentifierChar(line[at - 1])) return at;
    return std::string_view::npos;
}

// The comment closer that ends the line, so that the stamp does not open a comment for good.
static std::string_view CommentCloser(std::string_view tail) {
    size_t last = tail.find_last_not_of(" \t");
    tail = last == std::string_view::npos ? std::string_view() : tail.substr(0, last + 1);
    for (std::string_view closer : {std::string_view("*/"), std::string_view("-->")})
        if (tail.ends_with(closer)) return closer;
    return {};
}

// Appends the line with everything after "date:" replaced by the stamp; other lines as they are.
static void AppendStamped(std::string& out, std::string_view line, const std::string& stamp) {
    size_t at = FindDateTag(line);
    if (at == std::string_view::npos) {
        out.append(line);
        return;
    }
    std::string_view closer = CommentCloser(line.substr(at + 5));
    out.append(line.substr(0, at + 5)).append(stamp);
    if (!closer.empty()) out.append(" ").append(closer);
}

// " 21 Dec 2003 " and the time as the locale writes it.
static std::string DateStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    size_t n = std::strftime(text, sizeof text, " %d %b %Y %X", &local);
    return std::string(text, n);
}

bool zuedTextEditor::WriteLines(plat::AtomicFile& out) {
    const char* eol = prefs.eolType == 3 ? "\r\n" : "\n";
    std::string stamp = DateStamp();
    std::string buf;
    buf.reserve(chunkSize + 2 * maxLine);
    for (int n = 1, last = LastLine(); n <= last; ++n) {
        std::string_view line(LineText(n), static_cast<size_t>(LineLength(n)));
        size_t from = buf.size();
        if (n <= stampedLines && StampsDates(n))
            AppendStamped(buf, line, stamp);
        else
            buf.append(line);
        if (nulStandIn)
            for (size_t i = from; i < buf.size(); ++i)
                if (buf[i] == nulStandIn) buf[i] = '\0';
        buf.append(eol);
        if (buf.size() >= chunkSize) {
            if (!out.write(buf.data(), buf.size())) return false;
            buf.clear();
        }
    }
    return out.write(buf.data(), buf.size());
}

// ---- Backups

namespace {

// Whether the file's own name marks it as a backup: one of its extensions is "bak". The
// folders it lies in say nothing about it.
bool IsBakFile(std::string_view path) {
    std::string_view name = path.substr(path.rfind('/') + 1);
    for (size_t dot = name.find('.'); dot != std::string_view::npos;) {
        size_t next = name.find('.', dot + 1);
        if (name.substr(dot + 1, next == std::string_view::npos ? next : next - dot - 1) == "bak")
            return true;
        dot = next;
    }
    return false;
}

} // namespace

// The copy is made under a new name and renamed over any ".bk0" there, so a ".bk0" that is a
// link, even one this user may not remove, never leads the copy to another file. The kernel
// copies the bytes, on a thread of their own while the text is read, so that a backup costs
// the read little.
void zuedTextEditor::MakeBackup(const char* path) {
    if (prefs.makeBackup && !IsBakFile(path)) backupJob.start(path, std::string(path) + ".bk0");
}

void zuedTextEditor::FinishBackup() {
    if (!backupJob.started()) return;
    std::string copy = backupJob.target();
    std::string source = backupJob.source();
    if (int err = backupJob.finish()) {
        // A folder that takes no file gets no backup, as before; an old ".bk0" that stays in
        // place of the new one could pass for it, so the user is told.
        if (plat::fileExists(copy))
            Notice("No backup copy was made: " + copy + " could not be replaced (" +
                   std::strerror(err) + ").");
        return;
    }
    pendingBackup = source;
}

// Before the save replaces the file, its copy goes to the disk: it is about to be the only
// copy of the text as it was read.
void zuedTextEditor::FlushBackup() {
    if (!pendingBackup.empty()) plat::syncFile(pendingBackup + ".bk0");
}

// The first save after a read turns the copy taken then into ".bak"; an old ".bak" goes only
// when a new copy is really there to take its place.
void zuedTextEditor::RotateBackup() {
    if (pendingBackup.empty()) return;
    std::string copy = pendingBackup + ".bk0";
    if (plat::isRegularFile(copy)) plat::renameFile(copy, pendingBackup + ".bak");
    pendingBackup.clear();
}

void zuedTextEditor::DropBackup() {
    if (pendingBackup.empty()) return;
    plat::removeFile(pendingBackup + ".bk0");
    pendingBackup.clear();
}

// ---- The mouse

void zuedTextEditor::MouseDown(int row, int col, int button) {
    int line = CurLine();
    int column = CursorColumn();
    zuTextEditor::MouseDown(row, col, button);
    if (button != 1) return;
    if (CurLine() != line || CursorColumn() != column) {
        clickCount = 0;
        return;
    }
    SelectAtCursor(clickCount % 3 + 1);
    ++clickCount;
}
