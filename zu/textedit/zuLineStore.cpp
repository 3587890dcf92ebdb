// The line store: line blocks with a length prefix, slots in a gap buffer.
#include "zu/textedit/zuLineStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t chunkSize = 1 << 20;
// The table starts with 5000 slots and grows by at least as many, so that loading a large file
// does not reallocate per line; past that it grows by half its size so loading stays linear.
constexpr int firstSlots = 5000;

struct Placeholder {
    unsigned char length[2] = {0, 0};
    char text[2] = {'\n', '\0'};
} emptyLine;

} // namespace

const char* const zuLineStore::placeholder = emptyLine.text;

zuLineStore::zuLineStore() {
    Grow(firstSlots);
}

zuLineStore::~zuLineStore() {
    Clear();
}

char* zuLineStore::FillBlock(char* raw, const char* text, int len, bool chunked) {
    raw[0] = static_cast<char>(len & 0xFF);
    raw[1] = static_cast<char>((len >> 8) | (chunked ? chunkedBit : 0));
    std::memcpy(raw + header, text, static_cast<size_t>(len));
    raw[header + len] = '\n';
    raw[header + len + 1] = '\0';
    return raw + header;
}

bool zuLineStore::MayAllocate() {
    if (blocksLeft < 0) return true;
    if (blocksLeft == 0) return false;
    --blocksLeft;
    return true;
}

char* zuLineStore::NewBlock(const char* text, int len) {
    if (!MayAllocate()) return nullptr;
    char* raw = static_cast<char*>(std::malloc(static_cast<size_t>(len) + header + 2));
    if (!raw) return nullptr;
    ++ownBlocks;
    return FillBlock(raw, text, len, false);
}

char* zuLineStore::ChunkBlock(const char* text, int len) {
    size_t need = static_cast<size_t>(len) + header + 2;
    if (!MayAllocate()) return nullptr;
    if (need > chunkRoom) {
        char* chunk = static_cast<char*>(std::malloc(chunkSize));
        if (!chunk) return NewBlock(text, len);
        try {
            chunks.push_back(chunk);
        } catch (const std::bad_alloc&) {
            std::free(chunk);
            return nullptr;
        }
        chunkRoom = chunkSize;
    }
    char* raw = chunks.back() + (chunkSize - chunkRoom);
    chunkRoom -= need;
    return FillBlock(raw, text, len, true);
}

void zuLineStore::FreeBlock(char* block) {
    if (static_cast<unsigned char>(block[-1]) & chunkedBit) return;
    std::free(block - header);
    --ownBlocks;
}

bool zuLineStore::Replace(int n, const char* text, int len) {
    if (n < 1 || n > count) return false;
    char* block = NewBlock(text, len);
    if (!block) return false;
    char*& slot = SlotOf(n);
    FreeBlock(slot);
    slot = block;
    return true;
}

void zuLineStore::Truncate(int n, int len) {
    char* block = MutableLine(n);
    if (!block || len < 0 || len >= BlockLength(block)) return;
    int chunked = static_cast<unsigned char>(block[-1]) & chunkedBit;
    block[-header] = static_cast<char>(len & 0xFF);
    block[-header + 1] = static_cast<char>((len >> 8) | chunked);
    block[len] = '\n';
    block[len + 1] = '\0';
}

bool zuLineStore::Grow(int needed) {
    size_t size = slotCount;
    if (static_cast<size_t>(count) + needed <= size) return true;
    size_t want = std::max(size + firstSlots, size + size / 2);
    want = std::max(want, static_cast<size_t>(count) + needed);
    std::unique_ptr<char*[]> bigger(new (std::nothrow) char*[want]);
    if (!bigger) return false;
    // The gap ends up covering everything between the old lines before and after it.
    size_t tail = size - static_cast<size_t>(gapEnd);
    std::copy(slots.get(), slots.get() + gapStart, bigger.get());
    std::copy(slots.get() + gapEnd, slots.get() + size, bigger.get() + want - tail);
    slots.swap(bigger);
    slotCount = want;
    gapEnd = static_cast<int>(want - tail);
    return true;
}

bool zuLineStore::Reserve(int extra) {
    return Grow(extra);
}

void zuLineStore::MoveGapTo(int index) {
    if (index < gapStart) {
        int n = gapStart - index;
        std::memmove(&slots[gapEnd - n], &slots[index], n * sizeof(char*));
        gapStart -= n;
        gapEnd -= n;
    } else if (index > gapStart) {
        int n = index - gapStart;
        std::memmove(&slots[gapStart], &slots[gapEnd], n * sizeof(char*));
        gapStart += n;
        gapEnd += n;
    }
}

bool zuLineStore::Insert(int before, const char* text, int len) {
    if (before < 1 || before > count + 1) return false;
    if (!Grow(1)) return false;
    char* block = NewBlock(text, len);
    if (!block) return false;
    MoveGapTo(before - 1);
    slots[gapStart++] = block;
    ++count;
    return true;
}

bool zuLineStore::Append(const char* text, int len) {
    // Loading calls this for every line: the checks that nearly always pass come first.
    if (static_cast<size_t>(count) >= slotCount && !Grow(1)) return false;
    char* block = ChunkBlock(text, len);
    if (!block) return false;
    if (gapStart != count) MoveGapTo(count);
    slots[gapStart++] = block;
    ++count;
    return true;
}

void zuLineStore::Erase(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last) return;
    for (int n = first; n <= last; ++n)
        FreeBlock(At(n));
    // With the gap just after the range, the range joins the gap by moving its start back.
    MoveGapTo(last);
    gapStart -= last - first + 1;
    count -= last - first + 1;
}

void zuLineStore::Clear() {
    // A text loaded and left alone lives in the chunks only; its lines need no visit.
    for (int n = 1; n <= count && ownBlocks > 0; ++n)
        FreeBlock(At(n));
    for (char* chunk : chunks)
        std::free(chunk);
    chunks.clear();
    chunkRoom = 0;
    count = 0;
    gapStart = 0;
    gapEnd = static_cast<int>(slotCount);
}
