// The placement of command-table items: margins, frames, bars and the owner's extent.
#include "zu/tables/zuPlacement.h"

#include <algorithm>

namespace {

// Dialog templates hold coordinates and sizes as 16-bit numbers.
constexpr int kMaxUnits = 32767;

// Turns table rows into coordinates in one forward pass, so a row can refer just to rows placed
// before it. Each placed item widens the owner's extent and then grows its frame and the frames
// around that, which is why final sizes are known once the last row is done. Sums are bounded to
// the template range before they are stored. The table functions drive a zuPlacer row by row and
// read the places back at the end.
int bounded(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, kMaxUnits));
}

bool isFrameKind(int kind) {
    return kind == CmdKind::Frame || kind == CmdKind::ToggleFrame;
}

} // namespace

// The listed numbers have no CmdKind constant. A kind added above SmallLabel also needs the upper
// bound raised.
bool zuIsSupportedKind(int kind) {
    switch (kind) {
    case 1:
    case 8:
    case 15:
    case 18:
    case 20:
        return false;
    default:
        return kind >= CmdKind::Spacer && kind <= CmdKind::SmallLabel;
    }
}

// Id, attributes and relations are kept, so other rows can still refer to the replaced one.
// Applying this twice changes nothing, since Label is supported.
CommandObject zuEffectiveRow(const CommandObject& row) {
    if (row.kind == CmdKind::EndOfTable || zuIsSupportedKind(row.kind)) return row;
    CommandObject label = row;
    label.kind = CmdKind::Label;
    label.title = zuBadCommandObjectText;
    return label;
}

int zuTableLength(const CommandObject* table) {
    int n = 0;
    while (table && table[n].kind != CmdKind::EndOfTable)
        ++n;
    return n;
}

zuPlacer::zuPlacer(int layoutMode) : mode_(layoutMode) {
    // A status bar starts with room for the sunken line along its top and left.
    right_ = bottom_ = mode_ == zuLayoutMode::StatusBar ? 4 : 0;
}

// An extent already at 32767 stays there instead of becoming 32769.
zuItemSize zuPlacer::OwnerSize() const {
    return {bounded(right_ + 2LL), bounded(bottom_ + 2LL)};
}

// Id 0 means no reference, so an item with id 0 cannot be referred to. Among duplicate ids the
// first placed wins.
int zuPlacer::FindEarlier(int id) const {
    if (id == 0) return -1;
    for (int i = 0; i < Count(); ++i)
        if (items_[i].id == id) return i;
    return -1;
}

// If the first item with this id is not a frame, the answer is -1 even when a later frame shares
// the id.
int zuPlacer::FindFrame(int id) const {
    int index = FindEarlier(id);
    return index >= 0 && isFrameKind(items_[index].kind) ? index : -1;
}

void zuPlacer::Include(int right, int bottom) {
    right_ = std::max(right_, bounded(right));
    bottom_ = std::max(bottom_, bounded(bottom));
}

// Grows the frame at `frameIndex` around `inner`, then its enclosing frames around it in turn.
// The item's own frame keeps its margin (or the single unit of a NoSpace frame); enclosing
// frames keep a margin of 2.
void zuPlacer::GrowFrames(int frameIndex, const zuItemPlace& inner) {
    const Placed& first = items_[frameIndex];
    long long margin = (first.attrs & CmdAttr::NoSpace) ? 1 : 2;
    // An item at x = 10, 40 wide, in a frame at x = 5 needs right = 52, so the frame becomes at
    // least 47 wide. A frame around it at x = 2 then gets right = 54 and at least 52.
    long long right = inner.x + static_cast<long long>(inner.width) + margin;
    long long bottom = inner.y + static_cast<long long>(inner.height) + margin;
    // Frame indices strictly decrease along the chain, so the walk ends.
    for (int f = frameIndex; f >= 0; f = items_[f].frameIndex) {
        zuItemPlace& frame = items_[f].place;
        int width = std::max(frame.width, bounded(right - frame.x));
        int height = std::max(frame.height, bounded(bottom - frame.y));
        if (width != frame.width || height != frame.height) grown_.push_back(f);
        frame.width = width;
        frame.height = height;
        Include(frame.x + frame.width, frame.y + frame.height);
        right = frame.x + static_cast<long long>(frame.width) + 2;
        bottom = frame.y + static_cast<long long>(frame.height) + 2;
    }
}

int zuPlacer::Place(const CommandObject& given, int width, int height) {
    const CommandObject row = zuEffectiveRow(given);
    grown_.clear();
    const bool captioned =
        mode_ == zuLayoutMode::Dialog && isFrameKind(row.kind) && row.title && *row.title;
    Placed item{
        {0, 0, bounded(width), bounded(height)}, row.id, row.kind, row.attrs, -1, captioned};
    // Looked up before the item is stored, so a row cannot be its own frame and the frame's index
    // is lower than the item's, as GrowFrames requires.
    item.frameIndex = FindFrame(row.frame);
    long long m = 2;
    long long x = m;
    long long y = m;
    const int rightOf = FindEarlier(row.rightOf);
    const int below = FindEarlier(row.below);
    if (item.frameIndex >= 0) {
        const Placed& frame = items_[item.frameIndex];
        const bool noSpace = (frame.attrs & CmdAttr::NoSpace) != 0;
        m = noSpace ? 0 : 2;
        const int inset = noSpace ? 1 : 0;
        // The frame's left edge is added just when there is no right-of item, whose position is
        // already absolute. In a frame at x = 2 the first item gets x = 4, or 3 with NoSpace.
        x = m + (rightOf < 0 ? frame.place.x + inset : 0);
        y = m +
            (below < 0 ? frame.place.y + inset + (frame.captioned ? zuFrameCaptionUnits : 0) : 0);
    }
    if (item.frameIndex < 0 && mode_ != zuLayoutMode::Dialog) {
        // Frameless items of a bar stand side by side whatever their right-of and below say.
        x = m + right_;
        // The first frameless item of a status bar stands at x = 6, y = 3: the starting extent 4
        // plus 2, and 2 plus 1.
        y = m + (mode_ == zuLayoutMode::StatusBar ? 1 : 0);
    } else {
        // Right-of moves only x and below only y, so a frameless dialog item with just a right-of
        // starts at y = 2.
        if (rightOf >= 0) x += items_[rightOf].place.x + items_[rightOf].place.width;
        if (below >= 0) y += items_[below].place.y + items_[below].place.height;
    }
    item.place.x = bounded(x);
    item.place.y = bounded(y);
    Include(item.place.x + item.place.width, item.place.y + item.place.height);
    items_.push_back(item);
    if (item.frameIndex >= 0) GrowFrames(item.frameIndex, item.place);
    return Count() - 1;
}

zuPlacement zuPlaceTable(const CommandObject* table, int layoutMode, const zuMeasure& measure) {
    zuPlacer placer(layoutMode);
    const int n = zuTableLength(table);
    for (int i = 0; i < n; ++i) {
        const CommandObject row = zuEffectiveRow(table[i]);
        const zuItemSize size = measure ? measure(row, i) : zuItemSize{0, 0};
        placer.Place(row, size.width, size.height);
    }
    zuPlacement result{{}, 0, 0};
    result.items.reserve(n);
    // Read after the last Place, because later rows can still enlarge earlier frames.
    for (int i = 0; i < n; ++i)
        result.items.push_back(placer.Item(i));
    const zuItemSize owner = placer.OwnerSize();
    result.width = owner.width;
    result.height = owner.height;
    return result;
}

zuPlacement zuPlaceTable(const CommandObject* table, int layoutMode,
                         const std::vector<zuItemSize>& sizes) {
    return zuPlaceTable(table, layoutMode, [&sizes](const CommandObject&, int index) {
        return index < static_cast<int>(sizes.size()) ? sizes[index] : zuItemSize{0, 0};
    });
}
