// Repeated presses on the cursor's own cell in a source window grow the highlight.
#include <gtest/gtest.h>

#include "editor/zuedTextEditor.h"

TEST(EditorMouse, PressesOnTheCursorSelectWordExpressionLineAndAgain) {
    zuedTextEditor ed;
    ed.SetFontMetrics(16, 8);
    ed.Resize(4 + 40 * 8, 4 + 5 * 16);
    ed.ResetBuffer();
    ed.AddLine("  p = obj.call(a[1]) + q;");
    ed.DisplayFromLine(1, 1);
    const char* expected[] = {"obj", "obj.call(a[1])", "  p = obj.call(a[1]) + q;", "obj"};
    char buf[64];
    ed.MouseDown(0, 7, 1); // a press that moves the cursor selects nothing
    EXPECT_FALSE(ed.HasSelection());
    for (const char* want : expected) {
        ed.MouseDown(0, 7, 1);
        ASSERT_EQ(ed.GetSelectionText(buf, sizeof buf), 1);
        EXPECT_STREQ(buf, want);
    }
    ed.MouseDown(0, 2, 1);
    EXPECT_FALSE(ed.HasSelection());
    ed.MouseDown(0, 2, 1);
    ASSERT_EQ(ed.GetSelectionText(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "p");
}
