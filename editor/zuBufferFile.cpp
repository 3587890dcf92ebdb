// Reading a file into the lines of a command set's buffer.
#include "editor/zuBufferFile.h"

#include <new>

#include "platform/os/Files.h"
#include "platform/os/LineSplitter.h"
#include "zu/textedit/zuTextEditor.h"

namespace {

// Hands the lines of a file to the buffer being filled; a full memory stops the reading.
class BufferSink : public plat::LineSink {
public:
    explicit BufferSink(std::vector<std::string>& out) : out(out) {}
    bool line(const char* text, size_t len) override {
        try {
            out.emplace_back(text, len);
        } catch (const std::bad_alloc&) {
            full = true;
            return false;
        }
        return true;
    }
    bool full = false;

private:
    std::vector<std::string>& out;
};

} // namespace

zuBufferRead zuReadBufferLines(const std::string& path, std::vector<std::string>& lines, int& err) {
    plat::FileReader file;
    if (!file.open(path)) {
        err = file.error();
        return zuBufferRead::cannotOpen;
    }
    BufferSink sink(lines);
    plat::LineSplitter splitter(1 << 16, zuTextEditor::maxLine, ' ');
    for (;;) {
        size_t room = 0;
        char* at = splitter.space(room);
        long got = file.read(at, room);
        if (got < 0) {
            err = file.error();
            return zuBufferRead::cannotRead;
        }
        // The splitter stops early only when the buffer can take no more lines.
        bool ok = got == 0 ? splitter.finish(sink) : splitter.take(static_cast<size_t>(got), sink);
        if (!ok || sink.full) return zuBufferRead::full;
        if (got == 0) return zuBufferRead::whole;
    }
}
