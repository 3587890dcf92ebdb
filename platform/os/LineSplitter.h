// Cuts a stream of bytes into lines for a text store that holds no NUL and short lines only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Receives the lines that a LineSplitter cuts.
class LineSink {
public:
    virtual ~LineSink() = default;
    // One line, or one piece of a long line: len bytes at text, followed by a NUL. The text
    // holds no LF, CR or NUL. False stops the splitting.
    virtual bool line(const char* text, size_t len) = 0;
};

// A line ends at LF, at CR LF or at a lone CR; the last line needs no end. A line longer than
// the longest piece is handed on as pieces of that length and a shorter last piece, and counts
// once in splitLines(); a piece ends up to three bytes early rather than inside a UTF-8
// character. NUL bytes are replaced by a stand-in byte; with no stand-in (0) the
// first NUL stops the splitting, so that the caller can choose one and start again.
//
// The bytes are read straight into the splitter's buffer (space(), then take()), so a file is
// never copied whole beside the lines made from it.
class LineSplitter {
public:
    // capacity: bytes buffered at once (raised to what two pieces need).
    LineSplitter(size_t capacity, size_t maxPiece, char nulStandIn);

    // Where the next bytes go and how many fit there (always at least one).
    char* space(size_t& room);
    // Takes n bytes just stored at space() and hands every complete line to sink. False when
    // the sink refused a line or a NUL arrived without a stand-in.
    bool take(size_t n, LineSink& sink);
    // The end of the stream: hands on a last line that has no end. False as for take().
    bool finish(LineSink& sink);

    long long splitLines() const { return split; }
    long long nulBytes() const { return nuls; }
    bool stoppedAtNul() const { return nulStop; }

private:
    // The first LF or CR at or after `from`, or `end`.
    size_t nextEnd(size_t from);
    // One bit for each LF or CR in the window of bytes at `at`, up to `end`.
    uint64_t windowEnds(size_t at) const;
    bool process(bool atEnd, LineSink& sink);
    // The length of the piece of a long line that starts at off: the longest piece, or less
    // where that would cut a UTF-8 character in two.
    size_t pieceLength(size_t off) const;
    bool emitLine(size_t off, size_t len, LineSink& sink);
    bool emitPiece(size_t off, size_t len, LineSink& sink);

    // Line ends are looked for a window of 64 bytes at a time.
    static constexpr size_t window = 64;
    // The capacity, then room for the NUL after a last piece and for a window that starts at
    // the last byte taken.
    std::vector<char> buf;
    size_t cap;
    size_t maxPiece;
    char standIn;
    size_t begin = 0;        // the first byte not yet handed on
    size_t end = 0;          // the end of the bytes taken
    bool skipLF = false;     // a CR just ended a line, so an LF next belongs to it
    bool continuing = false; // pieces of the current line have been handed on already
    bool haveWindow = false; // `ends` holds the line ends of the window at windowAt
    size_t windowAt = 0;
    uint64_t ends = 0;
    long long split = 0;
    long long nuls = 0;
    bool nulStop = false;
};

} // namespace plat
