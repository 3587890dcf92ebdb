// The file, font and print dialogs driven headless: keys typed into them, answers checked.
#include "tests/platform/WindowFixture.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/commdlg/FileDialog.h"
#include "platform/commdlg/FontDialog.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListBox.h"
#include "platform/dialog/Dialog.h"
#include "platform/draw/Dc.h"
#include "platform/print/PrintDialog.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

// The user: each time the loop has nothing else to do, the next step acts on the active window.
class CommonDialogTest : public wintest::WindowTest {
protected:
    // The base fixture has to run first, because it creates the headless backend that hb points to
    // and the idle handler is set on that backend.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_EQ(registerControlClasses(), 1);
        // Runs one queued step per idle call and returns true, or returns false once the queue is
        // empty. The step is moved out and popped before it runs, so if it re-enters the loop, for
        // example through a message box, the nested idle call finds the next step at the front and
        // not the same one again.
        hb->setIdleHandler([this] {
            if (steps.empty()) return false;
            auto step = std::move(steps.front());
            steps.pop_front();
            // The active window is looked up when the step runs, not when it was queued, so one
            // queue can drive a dialog and then the box that opens over it.
            step(activeWindow());
            return true;
        });
        // The process id keeps test processes that run at the same time out of each other's
        // folders; remove_all then clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("commdlg-ui-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "sub");
        for (const char* f : {"main.c", "sub/x.c", "sub/y.h", ".secret.c"})
            std::ofstream(root / f) << "x";
    }
    // The idle handler captures this, while the backend is owned elsewhere since installBackend
    // took it. It is removed first, so the base clean-up, which processes events, can't call into
    // the queue.
    void TearDown() override {
        hb->setIdleHandler({});
        fs::remove_all(root);
        WindowTest::TearDown();
    }

    // Queues the text and injects nothing yet. The dialog calls block until the dialog closes, so
    // a test has to queue all its input before it opens one.
    void type(const std::string& text) {
        steps.push_back([this, text](Window) { hb->injectText(text); });
    }
    void key(unsigned code, unsigned mods = 0) {
        steps.push_back([this, code, mods](Window) { hb->injectKey(code, mods); });
    }
    // Queues a check or a direct change. The callbacks capture the test's locals by reference,
    // which holds because they run inside the dialog call, while those locals are alive.
    void look(std::function<void(Window)> f) { steps.push_back(std::move(f)); }

    // Whether the active window is a message box or question over the dialog, not the dialog.
    static bool boxOver(Window d) { return isDialog(d) && !dialogItem(d, 1152); }

    // The texts of the dialog's labels that are shown whole: as wide and as high as their text
    // in the dialog's font, and inside the dialog.
    static std::vector<std::string> wholeLabels(Window dialog) {
        // Nothing is drawn here; the tiny surface exists because a Dc needs one, and the Dc is
        // needed to measure text.
        Surface scratch(4, 4, 0xFFFFFF);
        Dc dc(scratch);
        FontSpec font;
        // Face and size must be those the dialog draws with. If the dialog's font changes and this
        // does not, the extents no longer tell whether a label fits.
        font.face = "Helv";
        font.size = 8;
        dc.setFont(font);
        Rect inside = clientRect(dialog);
        std::vector<std::string> out;
        for (Window c : childrenOf(dialog)) {
            if (classNameOf(c) != ControlClass::Static || !isVisible(c)) continue;
            Rect r = windowRect(c); // in the dialog's client area
            Size text = dc.textExtent(titleOf(c));
            // A label that is cut off or hangs over an edge is left out without an error, so
            // callers compare the whole returned list to notice a missing one.
            if (r.width() >= text.width && r.height() >= text.height && r.left >= 0 && r.top >= 0 &&
                r.right <= inside.width() && r.bottom <= inside.height())
                out.push_back(titleOf(c));
        }
        return out;
    }

    // Reads the rows from the live control, so it has to be called from a step while the dialog is
    // open. The font test uses it on the family list as well.
    static std::vector<std::string> rows(Window dialog, int id) {
        std::vector<std::string> out;
        Window list = dialogItem(dialog, id);
        for (int i = 0; i < listCount(list); ++i)
            out.push_back(listText(list, i));
        return out;
    }

    // Filter 0 shows *.c and filter 1 shows *.h, so the root folder lists main.c under the first
    // and no file under the second.
    FileDialogOptions fileOptions() {
        FileDialogOptions o;
        o.initialFolder = root.string();
        o.filters = parseFilters("C files (*.c)|*.c|Headers|*.h");
        return o;
    }

    // Tests check that this is empty after a dialog returns: a step left over means that the
    // dialog closed earlier than the script expected.
    std::deque<std::function<void(Window)>> steps;
    fs::path root;
};

// The whole visit is scripted before openFileDialog is called; the looks store what they see in
// locals, and the checks follow once the dialog has returned.
TEST_F(CommonDialogTest, OpenListsTheFolderEntersSubFoldersAndReturnsThePath) {
    FileDialogOptions o = fileOptions();
    o.mustExist = true;
    std::vector<std::string> shown, inSub;
    std::string title, folder;
    look([&](Window d) {
        title = titleOf(d);
        shown = rows(d, 1120);
    });
    type("sub");
    key(Key::Enter);
    look([&](Window d) {
        inSub = rows(d, 1120);
        folder = dialogItemText(d, 1088);
    });
    std::string back;
    look([&](Window d) { // Enter on the list's "[..]" goes back up
        // Focus moves to the list so that the Enter queued next acts on the selected row and not
        // on the name field. Row 0 is the parent entry.
        focusDialogItem(d, dialogItem(d, 1120));
        listSetCurSel(dialogItem(d, 1120), 0);
    });
    key(Key::Enter);
    look([&](Window d) { back = dialogItemText(d, 1088); });
    type("sub/nothere.c");
    key(Key::Enter); // not found: a warning comes up and Enter dismisses it
    bool warned = false;
    look([&](Window d) { warned = boxOver(d); });
    key(Key::Enter);
    // Sets the field outright, replacing the name that was just refused. The path is relative to
    // the folder shown, which is the root again by now.
    look([&](Window d) { setDialogItemText(d, 1152, "sub/x.c"); });
    key(Key::Enter);
    std::string path = "kept";
    ASSERT_EQ(openFileDialog({}, o, path), 1);
    EXPECT_EQ(title, "Open");
    // Folders come in brackets ahead of the files. The hidden .secret.c is missing here, and y.h
    // is missing from the sub folder's list because the first filter is in force.
    EXPECT_EQ(shown, (std::vector<std::string>{"[..]", "[sub]", "main.c"}));
    EXPECT_EQ(inSub, (std::vector<std::string>{"[..]", "x.c"}));
    EXPECT_EQ(folder, (root / "sub").string());
    EXPECT_EQ(back, root.string());
    EXPECT_EQ(path, (root / "sub" / "x.c").string());
    EXPECT_TRUE(warned);
    EXPECT_TRUE(steps.empty());
}

// Five steps serve the first dialog: Enter asks, a look reads the question, Esc returns to the
// dialog without closing it, Enter asks again and the last Enter agrees.
TEST_F(CommonDialogTest, SaveAsksBeforeOverwritingAndEscCancels) {
    FileDialogOptions o = fileOptions();
    o.overwritePrompt = true;
    o.initialName = "main.c";
    std::string question;
    bool asked = false;
    std::vector<std::string> shown;
    key(Key::Enter); // main.c exists: the question
    look([&](Window d) {
        question = titleOf(d);
        asked = boxOver(d);
        shown = wholeLabels(d);
    });
    key(Key::Esc);   // no
    key(Key::Enter); // asked again
    key(Key::Enter); // yes
    std::string path;
    ASSERT_EQ(saveFileDialog({}, o, path), 1);
    EXPECT_EQ(question, "Save As");
    EXPECT_TRUE(asked);
    // The question says what Yes does, in full, below the name.
    EXPECT_EQ(shown, (std::vector<std::string>{(root / "main.c").string() + " already exists.",
                                               "Do you want to replace it?"}));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(path, (root / "main.c").string());

    // A failed EXPECT does not stop the test, so leftover steps are dropped before they could act
    // on the second dialog. There Esc meets the dialog itself, which returns 0 and leaves the path
    // alone.
    steps.clear();
    key(Key::Esc);
    path = "kept";
    EXPECT_EQ(saveFileDialog({}, o, path), 0);
    EXPECT_EQ(path, "kept");
}

TEST_F(CommonDialogTest, FilterChoiceIsReturned) {
    FileDialogOptions o = fileOptions();
    std::vector<std::string> headers;
    look([&](Window d) {
        Window combo = dialogItem(d, 1136);
        listSetCurSel(combo, 1);
        // The command is sent by hand, with the combo's id and the change code, so that the dialog
        // reacts as it would to a user's pick.
        sendMessage(Message{.window = d,
                            .id = Msg::Command,
                            .a = 1136,
                            .b = 1 /* selection changed */,
                            .other = combo});
    });
    type("sub");
    key(Key::Enter);
    look([&](Window d) { headers = rows(d, 1120); });
    key(Key::Esc);
    std::string path;
    // The dialog is cancelled, yet the filter picked in it is still written back to the options.
    EXPECT_EQ(openFileDialog({}, o, path), 0);
    EXPECT_EQ(headers, (std::vector<std::string>{"[..]", "y.h"}));
    EXPECT_EQ(o.filterIndex, 1);
}

TEST_F(CommonDialogTest, FontDialogReturnsTheChoice) {
    FontDescription font;
    font.face = "Courier New"; // the installed monospace face is selected for it
    // Sizes are in tenths of a point: 100 is 10 points, and the 12 entered below comes back as
    // 120.
    font.pointSize10 = 100;
    std::vector<std::string> families;
    look([&](Window d) {
        families = rows(d, 1136);
        setDialogItemText(d, 1152, "12");
    });
    key('b', Mod::Alt); // Bold
    key(Key::Enter);
    FontDialogOptions opt;
    opt.fixedOnly = true;
    ASSERT_EQ(fontDialog({}, opt, font), 1);
    ASSERT_FALSE(families.empty());
    for (const FontFamily& f : installedFontFamilies(true))
        EXPECT_NE(std::find(families.begin(), families.end(), f.name), families.end());
    // Each installed name was found in the list above; with equal counts as well, the list holds
    // no extra, proportional family.
    EXPECT_EQ(families.size(), installedFontFamilies(true).size());
    EXPECT_NE(font.face, "Courier New");
    EXPECT_EQ(font.pointSize10, 120);
    EXPECT_EQ(font.weight, 700);

    steps.clear();
    look([&](Window d) { setDialogItemText(d, 1152, "huge"); });
    key(Key::Enter); // a bad size: warned, the dialog stays
    bool warned = false;
    // Control 1136 is the family list, so a dialog without it is the warning and not the font
    // dialog.
    look([&](Window d) { warned = isDialog(d) && !dialogItem(d, 1136); });
    key(Key::Enter);
    key(Key::Esc);
    FontDescription kept = font;
    // Esc after the refused size returns 0 and must leave the whole description as the first run
    // set it.
    EXPECT_EQ(fontDialog({}, opt, font), 0);
    EXPECT_EQ(font, kept);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(steps.empty());
}

TEST_F(CommonDialogTest, PrintDialogChecksItsFields) {
    PrintDialogOptions o;
    o.printers = {"office", printToFileName};
    o.allowPageRange = true;
    o.maxPage = 5;
    PrintSettings s;
    // A file name is already in the settings, and the file field is expected to be enabled when
    // the dialog opens.
    s.file = (root / "out.pdf").string();
    bool fileEnabled = false;
    look([&](Window d) {
        fileEnabled = isEnabled(dialogItem(d, 1152));
        setDialogItemText(d, 1155, "2");
        setDialogItemText(d, 1156, "9");
    });
    key(Key::Enter); // 9 is past the last page: warned
    bool warned = false;
    look([&](Window d) { warned = isDialog(d) && !dialogItem(d, 1155); });
    key(Key::Enter);
    // Just the last page is corrected. That the result is 2 to 3 shows that the first page,
    // entered before the warning, was kept.
    look([&](Window d) { setDialogItemText(d, 1156, "3"); });
    key(Key::Enter);
    ASSERT_EQ(printDialog({}, o, s), 1);
    EXPECT_TRUE(fileEnabled);
    EXPECT_TRUE(s.toFile());
    EXPECT_EQ(s.fromPage, 2);
    EXPECT_EQ(s.toPage, 3);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(steps.empty());
}

} // namespace
