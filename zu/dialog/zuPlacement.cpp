// Placement of an owner's items through the table placer, with the frames' template entries
// patched as they grow.
#include <algorithm>

#include "zu/dialog/zuCmd.h"

void zuCmdParent::PlaceItem(zuCmd* item, int w, int h) {
    int index = placer.Place(item->Row(), w, h);
    placed.push_back(item);
    const zuItemPlace& p = placer.Item(index);
    item->SetPlace(p.x, p.y);
    item->SetSize(p.width, p.height);
    for (int f : placer.GrownFrames()) {
        zuCmd* frame = placed[std::size_t(f)];
        const zuItemPlace& fp = placer.Item(f);
        frame->SetSize(fp.width, fp.height);
        if (frame->EntryOffset() && tmpl)
            tmpl->setItemSize(frame->EntryOffset(), fp.width, fp.height);
    }
    GrowExtent(placer.ExtentRight(), placer.ExtentBottom());
}
