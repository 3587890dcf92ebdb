// Saving generated files whole, and their time stamps.
#include "project/ProjectSave.h"

#include <cstring>
#include <ctime>

#include "platform/os/AtomicFile.h"
#include "process/MessageSink.h"

// Writes generated text through an AtomicFile, by path or relative to an open folder, and supplies
// the default extension and a time stamp. Both save functions answer 1 on success, or 0 after
// reporting the error to an optional sink.
std::string cannotWrite(const std::string& file, const std::string& reason) {
    return "ERROR - cannot write " + file + ": " + reason;
}

int saveWholeFile(const std::string& path, const std::string& text, MessageSink* sink) {
    plat::AtomicFile out;
    // The chain stops at the first failing step, so commit runs only after a complete write.
    if (out.begin(path) && out.write(text.data(), text.size()) && out.commit()) return 1;
    if (sink) sink->AddMessage(cannotWrite(path, std::strerror(out.error())));
    return 0;
}

int saveWholeFileAt(int folderFd, const std::string& name, const std::string& shownPath,
                    const std::string& text, MessageSink* sink) {
    plat::AtomicFile out;
    if (out.beginAt(folderFd, name) && out.write(text.data(), text.size()) && out.commit())
        return 1;
    if (sink) sink->AddMessage(cannotWrite(shownPath, std::strerror(out.error())));
    return 0;
}

std::string withProjectExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    // Dots in folder names don't count: "/a.b/proj" becomes "/a.b/proj.tpj", while "x.c" stays as
    // it is.
    size_t from = slash == std::string::npos ? 0 : slash + 1;
    return path.find('.', from) == std::string::npos ? path + ".tpj" : path;
}

std::string localTimeAndDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // On 0 the buffer's contents are unspecified, so it must not be read.
    if (std::strftime(buf, sizeof buf, "%X %d %b %Y", &local) == 0) return "";
    return buf;
}
