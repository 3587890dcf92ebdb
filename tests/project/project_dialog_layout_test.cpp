// The project dialogs as their tables lay them out: no item cut off by the dialog or by its
// frame, and no two items on top of one another, except items of different tab pages, which
// take turns in the same place.
#include <gtest/gtest.h>

#include <string>

#include "project/CppProjectDialog.h"
#include "project/JavaProjectDialog.h"
#include "project/NewProjectDialog.h"
#include "zu/dialog/zuCmd.h"

namespace {

struct Box {
    int left, top, right, bottom;
};

Box BoxOf(const zuCmd* c) {
    return {c->X(), c->Y(), c->X() + c->Width(), c->Y() + c->Height()};
}

bool Holds(const Box& outer, const Box& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The frames that hold an item, innermost first, and the tab page among them (0 for none).
std::vector<const zuCmd*> FramesOf(const zuCmdParent& d, const zuCmd* c) {
    std::vector<const zuCmd*> frames;
    for (const zuCmd* f = d.FindItem(c->Frame()); f; f = d.FindItem(f->Frame()))
        frames.push_back(f);
    return frames;
}

int PageOf(const zuCmdParent& d, const zuCmd* c) {
    if (c->Kind() == CmdKind::ToggleFrame) return c->Id();
    for (const zuCmd* f : FramesOf(d, c))
        if (f->Kind() == CmdKind::ToggleFrame) return f->Id();
    return 0;
}

bool Encloses(const zuCmdParent& d, const zuCmd* frame, const zuCmd* c) {
    for (const zuCmd* f : FramesOf(d, c))
        if (f == frame) return true;
    return false;
}

void ExpectClearLayout(const char* name, const zuCmdParent& d) {
    Box dialog{0, 0, d.ExtentRight() + 2, d.ExtentBottom() + 2};
    std::vector<zuCmd*> items = d.Items();
    for (const zuCmd* a : items) {
        std::string what = std::string(name) + " item " + std::to_string(a->Id());
        EXPECT_TRUE(Holds(dialog, BoxOf(a))) << what << " is cut off by the dialog";
        if (const zuCmd* f = d.FindItem(a->Frame())) {
            EXPECT_TRUE(Holds(BoxOf(f), BoxOf(a))) << what << " is cut off by its frame";
        }
        for (const zuCmd* b : items) {
            if (a >= b || Encloses(d, a, b) || Encloses(d, b, a)) continue;
            int pa = PageOf(d, a), pb = PageOf(d, b);
            if (pa && pb && pa != pb) continue;
            EXPECT_FALSE(Overlap(BoxOf(a), BoxOf(b))) << what << " covers item " << b->Id();
        }
    }
}

TEST(ProjectDialogLayout, NoItemIsCutOffOrCoversAnother) {
    CppProject cpp;
    JavaProject java;
    CNewProjMDlg newProject(cpp, 1, {});
    projectDialog cppEditor(cpp, "/p/demo.tpj", {});
    JavaProjectDialog javaEditor(java, {});
    ExpectClearLayout("New C/C++ Project", newProject);
    ExpectClearLayout("C++ Project Editor", cppEditor);
    ExpectClearLayout("Java Project Editor", javaEditor);
}

} // namespace
