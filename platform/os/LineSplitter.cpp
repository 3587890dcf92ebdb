// Cutting a stream of bytes into lines.
#include "platform/os/LineSplitter.h"

#include <algorithm>
#include <cstring>

#include "platform/os/ByteBlocks.h"

namespace plat {

LineSplitter::LineSplitter(size_t capacity, size_t maxPiece, char nulStandIn)
    : cap(std::max(capacity, 2 * std::max<size_t>(maxPiece, 1) + 2)),
      maxPiece(std::max<size_t>(maxPiece, 1)), standIn(nulStandIn) {
    buf.resize(cap + window);
}

char* LineSplitter::space(size_t& room) {
    // What is left is at most one piece of an unfinished line, so moving it is cheap.
    haveWindow = false;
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
    haveWindow = false;
    return process(false, sink);
}

bool LineSplitter::finish(LineSink& sink) {
    return !nulStop && process(true, sink);
}

uint64_t LineSplitter::windowEnds(size_t at) const {
    uint64_t ends = 0;
    for (size_t k = 0; k < window; k += 16) {
        Bytes16 v = loadBytes16(buf.data() + at + k);
        ends |= static_cast<uint64_t>(flagBits((v == '\n') | (v == '\r'))) << k;
    }
    // The bytes after `end` are stale.
    if (end - at < window) ends &= (uint64_t{1} << (end - at)) - 1;
    return ends;
}

size_t LineSplitter::nextEnd(size_t from) {
    // Most lines are shorter than a window, so the window's ends serve the lines after it too
    // and each byte is looked at once.
    while (from < end) {
        if (!haveWindow || from < windowAt || from >= windowAt + window) {
            windowAt = from;
            ends = windowEnds(from);
            haveWindow = true;
        }
        uint64_t left = ends >> (from - windowAt);
        if (left) return from + static_cast<size_t>(__builtin_ctzll(left));
        from = windowAt + window;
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
        size_t n = pieceLength(begin);
        if (!emitPiece(begin, n, sink)) return false;
        begin += n;
    }
    return true;
}

size_t LineSplitter::pieceLength(size_t off) const {
    // A UTF-8 character that would stand across the cut goes whole into the next piece, so
    // that both pieces stay valid text. The byte after a full piece is always in the buffer.
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    const auto* p = reinterpret_cast<const unsigned char*>(buf.data() + off);
    if (maxPiece < 4 || !continuation(p[maxPiece])) return maxPiece;
    for (size_t back = 1; back <= 3; ++back) {
        unsigned char b = p[maxPiece - back];
        if (continuation(b)) continue;
        size_t seq = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return seq > back && b < 0xF8 ? maxPiece - back : maxPiece;
    }
    return maxPiece;
}

bool LineSplitter::emitLine(size_t off, size_t len, LineSink& sink) {
    if (len > maxPiece && !continuing) ++split;
    continuing = false;
    while (len > maxPiece) {
        size_t n = pieceLength(off);
        if (!emitPiece(off, n, sink)) return false;
        off += n;
        len -= n;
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
