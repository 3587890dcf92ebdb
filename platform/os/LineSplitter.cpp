// Cutting a stream of bytes into lines.
#include "platform/os/LineSplitter.h"

#include <algorithm>
#include <cstring>

#include "platform/os/ByteBlocks.h"

namespace plat {

LineSplitter::LineSplitter(size_t capacity, size_t maxPiece, char nulStandIn)
    : cap(std::max(capacity, 2 * std::max<size_t>(maxPiece, 1) + 2)),
      maxPiece(std::max<size_t>(maxPiece, 1)), standIn(nulStandIn) {
    buf.resize(cap + 1 + 16);
}

char* LineSplitter::space(size_t& room) {
    // What is left is at most one piece of an unfinished line, so moving it is cheap.
    if (begin > 0) {
        std::memmove(buf.data(), buf.data() + begin, end - begin);
        end -= begin;
        begin = 0;
    }
    room = cap - end;
    return buf.data() + end;
}

bool LineSplitter::take(size_t n, LineSink& sink) {
    if (nulStop) return false;
    char* p = buf.data() + end;
    char* stop = p + n;
    while ((p = static_cast<char*>(std::memchr(p, 0, static_cast<size_t>(stop - p))))) {
        if (standIn == 0) {
            nulStop = true;
            return false;
        }
        *p++ = standIn;
        ++nuls;
    }
    end += n;
    return process(false, sink);
}

bool LineSplitter::finish(LineSink& sink) {
    return !nulStop && process(true, sink);
}

size_t LineSplitter::nextEnd(size_t from) const {
    // Lines are short, so one scan for both ends beats a call of memchr for each; the bytes
    // after `end` that the last block reads are stale and not taken.
    for (size_t p = from; p < end; p += 16) {
        Bytes16 v = loadBytes16(buf.data() + p);
        unsigned ends = flagBits((v == '\n') | (v == '\r'));
        if (ends) return std::min(end, p + static_cast<size_t>(__builtin_ctz(ends)));
    }
    return end;
}

bool LineSplitter::process(bool atEnd, LineSink& sink) {
    for (;;) {
        if (skipLF && begin < end) {
            if (buf[begin] == '\n') ++begin;
            skipLF = false;
        }
        if (begin >= end) return true;
        size_t t = nextEnd(begin);
        if (t >= end) break;
        if (!emitLine(begin, t - begin, sink)) return false;
        skipLF = buf[t] == '\r';
        begin = t + 1;
    }
    if (atEnd) {
        bool ok = emitLine(begin, end - begin, sink);
        begin = end;
        return ok;
    }
    // An unfinished line longer than a piece hands on its full pieces now, so that the buffer
    // never has to hold more than one piece of it. The last piece waits for the line's end,
    // which keeps it from ever being empty.
    while (end - begin > maxPiece) {
        if (!continuing) ++split;
        continuing = true;
        if (!emitPiece(begin, maxPiece, sink)) return false;
        begin += maxPiece;
    }
    return true;
}

bool LineSplitter::emitLine(size_t off, size_t len, LineSink& sink) {
    if (len > maxPiece && !continuing) ++split;
    continuing = false;
    while (len > maxPiece) {
        if (!emitPiece(off, maxPiece, sink)) return false;
        off += maxPiece;
        len -= maxPiece;
    }
    return emitPiece(off, len, sink);
}

bool LineSplitter::emitPiece(size_t off, size_t len, LineSink& sink) {
    // The byte after the piece is a line end, the next piece's first byte or the spare byte
    // at the buffer's end; it becomes the NUL for the sink and is put back afterwards.
    char* p = buf.data() + off;
    char kept = p[len];
    p[len] = '\0';
    bool ok = sink.line(p, len);
    p[len] = kept;
    return ok;
}

} // namespace plat
