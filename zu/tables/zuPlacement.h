// The placement of command-table items: relational fields (frame, right-of, below) to coordinates.
#pragma once
#include <functional>
#include <vector>

#include "zu/tables/CommandObject.h"

// What kind of owner a table is placed in: the layout mode of the item owner.
namespace zuLayoutMode {
enum : int {
    Dialog = 0,
    ToolBar = 1,
    StatusBar = 2,
};
} // namespace zuLayoutMode

// The text an unsupported row shows instead of its title.
inline constexpr const char* zuBadCommandObjectText = "?? Bad CommandObject ??";
// A dialog's frame with a title shows it along its top: the items inside start this many
// dialog units lower.
inline constexpr int zuFrameCaptionUnits = 9;

// Whether `kind` is one of the control kinds the library builds (0, the end of a table, is not).
bool zuIsSupportedKind(int kind);

// The row as it is built: a row of an unsupported kind becomes a Label showing
// zuBadCommandObjectText; any other row is returned unchanged. The end row (kind 0) stays as it is.
CommandObject zuEffectiveRow(const CommandObject& row);

// The number of rows before the end row; 0 for a null table.
int zuTableLength(const CommandObject* table);

// An item's own size, as its control measures it, in dialog units.
struct zuItemSize {
    int width;
    int height;
};

// Where an item stands and how large it is, in dialog units. For frames the size is the size
// the frame has grown to so far.
struct zuItemPlace {
    int x;
    int y;
    int width;
    int height;
};

// Places the items of one owner one by one, in table order, the way the owner's template is
// built: each call places one row and grows the frames around it. Sizes and coordinates are
// bounded to 0..32767, the range of a dialog template.
class zuPlacer {
public:
    // A status bar's extent starts at 4 and 4, any other owner's at 0 and 0.
    explicit zuPlacer(int layoutMode = zuLayoutMode::Dialog);

    // Places `row` (taken as zuEffectiveRow gives it) with its measured size and returns its
    // index. Frame, right-of and below ids that name no earlier row count as 0; a frame id
    // must name an earlier Frame or ToggleFrame.
    int Place(const CommandObject& row, int width, int height);

    int Count() const { return static_cast<int>(items_.size()); }
    // The item placed by the index-th call; frames carry their current size.
    const zuItemPlace& Item(int index) const { return items_[index].place; }
    // The indices of the frames whose size the last Place changed, innermost first, so that
    // their template entries can be patched.
    const std::vector<int>& GrownFrames() const { return grown_; }
    int ExtentRight() const { return right_; }
    int ExtentBottom() const { return bottom_; }
    // The owner's size once every row is placed: the extent + 2 in each direction.
    zuItemSize OwnerSize() const;

private:
    struct Placed {
        zuItemPlace place;
        int id;
        int kind;
        int attrs;
        int frameIndex; // -1 when the owner holds the item directly
        bool captioned; // a dialog's frame that shows its title
    };
    int FindEarlier(int id) const;
    int FindFrame(int id) const;
    void Include(int right, int bottom);
    void GrowFrames(int frameIndex, const zuItemPlace& inner);

    int mode_;
    int right_;
    int bottom_;
    std::vector<Placed> items_;
    std::vector<int> grown_;
};

// The placement of a whole table: one entry per row before the end row, and the owner's size.
struct zuPlacement {
    std::vector<zuItemPlace> items;
    int width;
    int height;
};

// Measures one row (as zuEffectiveRow gives it); `index` is its place in the table.
using zuMeasure = std::function<zuItemSize(const CommandObject& row, int index)>;

// Places every row of `table` in an owner of `layoutMode`, measuring each row with `measure`
// (a missing callback measures 0 x 0). A null table or one whose first row ends it gives an
// empty owner of 2 x 2 (6 x 6 in a status bar, whose extent starts at 4).
zuPlacement zuPlaceTable(const CommandObject* table, int layoutMode, const zuMeasure& measure);
// The same with the sizes given in table order; rows beyond the vector measure 0 x 0.
zuPlacement zuPlaceTable(const CommandObject* table, int layoutMode,
                         const std::vector<zuItemSize>& sizes);
