// The library's table-built dialogs as they are laid out: no item cut off by the dialog's edge
// or by its frame, no frame title cut off, and no two items on top of one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zu/dialog/zuCmd.h"
#include "zu/dialog/zuDialog.h"
#include "zu/dialog/zuStdDialogs.h"
#include "zu/textedit/zuFindDialogs.h"

namespace {

struct Box {
    int left, top, right, bottom;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Holds(const Box& o) const {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
};

Box BoxOf(const zuCmd* item) {
    return {item->X(), item->Y(), item->X() + item->Width(), item->Y() + item->Height()};
}

bool IsFrame(const zuCmd* item) {
    return item->Kind() == CmdKind::Frame || item->Kind() == CmdKind::ToggleFrame;
}

// Whether `inner` lies in `frame`, directly or through frames inside it.
bool Inside(const zuCmdParent& d, const zuCmd* inner, const zuCmd* frame) {
    for (const zuCmd* f = d.FindItem(inner->Frame()); f; f = d.FindItem(f->Frame()))
        if (f == frame) return true;
    return false;
}

class Layout : public zuModalDialog {
public:
    explicit Layout(const CommandObject* table) : zuModalDialog({}, "Layout") { AddItems(table); }
};

struct Table {
    const char* name;
    const CommandObject* rows;
};

TEST(DialogLayout, NoItemIsCutOffOrCoversAnother) {
    const Table tables[] = {
        {"Find", zuFindDialog::table},    {"Find/Replace", zuReplaceDialog::table},
        {"Replace?", zuTEConfirm::table}, {"Notice", zuNoticeDialog::table},
        {"Reply", zuReplyDialog::table},  {"Yes/No reply", zuYNReplyDialog::table}};
    for (const Table& t : tables) {
        Layout d(t.rows);
        std::vector<zuCmd*> items = d.Items();
        ASSERT_FALSE(items.empty()) << t.name;
        Box dialog{0, 0, d.ExtentRight() + 2, d.ExtentBottom() + 2};
        for (const zuCmd* a : items) {
            std::string what = std::string(t.name) + " item " + std::to_string(a->Id());
            EXPECT_TRUE(dialog.Holds(BoxOf(a))) << what << " is cut off by the dialog";
            if (IsFrame(a) && !a->Title().empty()) {
                EXPECT_GE(a->Width(), zuTextWidth(a->Title()) + 8) << what << "'s title is cut off";
            }
            if (const zuCmd* f = d.FindItem(a->Frame())) {
                EXPECT_TRUE(BoxOf(f).Holds(BoxOf(a))) << what << " is cut off by its frame";
            }
            for (const zuCmd* b : items) {
                if (a >= b || Inside(d, a, b) || Inside(d, b, a)) continue;
                EXPECT_FALSE(BoxOf(a).Overlaps(BoxOf(b)))
                    << what << " covers item " << b->Id() << (IsFrame(b) ? " (a frame)" : "");
            }
        }
    }
}

// The pattern field stands in the first row, with no empty band above it, and the new text's
// field stands straight below it.
TEST(DialogLayout, TheFindDialogsStartWithTheirFieldsAndLineThemUp) {
    for (const CommandObject* table : {zuFindDialog::table, zuReplaceDialog::table}) {
        Layout d(table);
        const zuCmd* field = d.FindItem(zuFindText);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Y(), 2);
        for (const zuCmd* item : d.Items())
            EXPECT_GE(item->Y() + item->Height(), field->Y()) << "item " << item->Id();
        // The blank label the table starts with is still there, out of the way.
        EXPECT_NE(d.FindItem(zuFindSpacer), nullptr);
    }
    Layout replace(zuReplaceDialog::table);
    const zuCmd* pattern = replace.FindItem(zuFindText);
    const zuCmd* newText = replace.FindItem(zuFindNewText);
    EXPECT_EQ(newText->X(), pattern->X());
    EXPECT_EQ(newText->Width(), pattern->Width());
    EXPECT_EQ(replace.FindItem(zuFindNewLabel)->Title(), "    New Text");
}

} // namespace
