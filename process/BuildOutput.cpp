// Line assembly and bounded draining of build output.
#include "process/BuildOutput.h"

#include "process/ChildProcess.h"
#include "process/MessageSink.h"

namespace {

constexpr size_t prefixLength = 4;
// The clock is read once per this many bytes; reading it per byte would cost more than the
// draining.
constexpr size_t clockStride = 16 * 1024;

} // namespace

BuildOutput::BuildOutput(Marking m, size_t lim) : marking(m), limit(lim) {
    line.reserve(limit + 1);
    reset();
}

void BuildOutput::reset() {
    line.assign(prefix);
}

void BuildOutput::take(char c, MessageSink& sink) {
    if (c == '\r' || c == '\0') return;
    if (c == '\n') {
        emit(sink);
        return;
    }
    line.push_back(c);
    if (line.size() >= limit) emit(sink);
}

void BuildOutput::finish(MessageSink& sink) {
    if (line.size() > prefixLength) emit(sink);
}

void BuildOutput::emit(MessageSink& sink) {
    if (marking == Marking::byColon && line.find(": ") == std::string::npos) {
        line.erase(0, 2);
        line[0] = '>';
    }
    sink.AddMessage(line);
    reset();
}

bool BuildOutput::drain(ChildProcess& child, MessageSink& sink, size_t maxBytes,
                        std::chrono::milliseconds maxTime) {
    auto deadline = std::chrono::steady_clock::now() + maxTime;
    char c;
    for (size_t n = 0; n < maxBytes; ++n) {
        if (!child.readByte(&c)) return false;
        take(c, sink);
        if (n % clockStride == clockStride - 1 && std::chrono::steady_clock::now() >= deadline)
            return true;
    }
    return true;
}

void BuildOutput::drainAfterEnd(ChildProcess& child, MessageSink& sink) {
    // The pipe and the read buffer hold at most this much of what the child wrote.
    size_t bound = child.pipeCapacity() + 2 * 1024 * 1024;
    char c;
    for (size_t n = 0; n < bound && child.readByte(&c); ++n)
        take(c, sink);
    finish(sink);
}
