// The table of lines behind the text editor: one heap block per line, slots in a gap buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Each line is its own block holding its characters, one newline and a NUL, so that an edit
// copies one line only. The slots are kept in a gap buffer: inserting or removing lines moves
// only the slots between the gap and the edit, so a run of edits that walks through the text
// (replace-all, fill, paste) moves the table about once in all instead of once per line.
//
// Lines appended while a text is loaded are carved out of large chunks instead of one heap
// block each, so that loading and freeing a large file cost a few allocations, not one per line;
// a line that is edited later gets a block of its own, and the chunks go when the text goes.
//
// Lines are numbered from 1. An empty store (Count() == 0) still answers Line(1) with a
// one-newline placeholder, so that a cursor has something to stand on.
class zuLineStore {
public:
    // The longest line a block holds, without its newline.
    static constexpr int maxLineChars = 2000;

    zuLineStore();
    ~zuLineStore();
    zuLineStore(const zuLineStore&) = delete;
    zuLineStore& operator=(const zuLineStore&) = delete;

    int Count() const { return count; }
    // The block of line n (characters, newline, NUL); the placeholder when n is out of range.
    // Inline, with Length, because a search calls both for every line of the text.
    const char* Line(int n) const { return n < 1 || n > count ? placeholder : At(n); }
    // Characters of line n without the newline; 0 when n is out of range.
    int Length(int n) const { return n < 1 || n > count ? 0 : BlockLength(At(n)); }

    // Replaces line n's block with a copy of len characters of text. False when memory fails;
    // the old block then stays.
    bool Replace(int n, const char* text, int len);
    // Inserts a copy of len characters of text so that it becomes line `before`
    // (1..Count()+1). False when memory fails; nothing changes then.
    bool Insert(int before, const char* text, int len);
    // Line n's characters for changing in place; null when n is out of range.
    char* MutableLine(int n) { return n < 1 || n > count ? nullptr : SlotOf(n); }
    // Shortens line n in place to its first len characters.
    void Truncate(int n, int len);
    // Appends a copy of len characters of text as the last line, from the loading chunks.
    bool Append(const char* text, int len);
    // Removes lines first..last (clamped to the lines there are).
    void Erase(int first, int last);
    // Frees every line.
    void Clear();
    // Makes room for `extra` more lines without growing later; false when memory fails.
    bool Reserve(int extra);
    // Slots allocated so far.
    int Capacity() const { return static_cast<int>(slotCount); }
    // Lets `blocks` more line blocks be allocated and fails every later one, as when memory
    // runs out; -1 lifts the limit. For testing how the editor copes.
    void FailAfter(long blocks) { blocksLeft = blocks; }

private:
    char* NewBlock(const char* text, int len);
    bool MayAllocate();
    static char* FillBlock(char* raw, const char* text, int len, bool chunked);
    void FreeBlock(char* block);
    char* ChunkBlock(const char* text, int len);
    // A block is two length bytes followed by the characters, a newline and a NUL; the store
    // hands out the address of the first character. The top bit of the length marks a block
    // that lives in a loading chunk and is not freed on its own.
    static constexpr int header = 2;
    static constexpr int chunkedBit = 0x80;
    static int BlockLength(const char* block) {
        const unsigned char* raw = reinterpret_cast<const unsigned char*>(block - header);
        return raw[0] | ((raw[1] & ~chunkedBit) << 8);
    }
    static const char* const placeholder; // one newline, for the line of an empty text
    char* At(int n) const { return n <= gapStart ? slots[n - 1] : slots[n - 1 + GapSize()]; }
    char*& SlotOf(int n) { return n <= gapStart ? slots[n - 1] : slots[n - 1 + GapSize()]; }
    int GapSize() const { return gapEnd - gapStart; }
    void MoveGapTo(int index);
    bool Grow(int needed);

    // Line n is at index n-1 before the gap, n-1+gap after it. The slots of the gap are left
    // unset, so that a table grown for a large file costs memory only as lines arrive.
    std::unique_ptr<char*[]> slots;
    size_t slotCount = 0;
    int gapStart = 0;         // the gap covers slots [gapStart, gapEnd)
    int gapEnd = 0;
    int count = 0;
    std::vector<char*> chunks; // the loading chunks
    size_t chunkRoom = 0;      // bytes left in the last chunk
    long blocksLeft = -1;      // blocks that may still be allocated; -1 for no limit
    long ownBlocks = 0;        // blocks allocated one by one, outside the loading chunks
};
