// The dialog gallery: every control in one dialog, and the message box and common dialogs it
// opens, or pictures of each of them for a headless run.
#include "platform/demo/Gallery.h"

#include "platform/commdlg/CommonDialog.h"
#include "platform/commdlg/FileDialog.h"
#include "platform/commdlg/FontDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/draw/Surface.h"
#include "platform/print/PrintDialog.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <functional>

namespace demo {

namespace {

using namespace plat;
using namespace plat::commdlg;

// Shows a dialog full of controls whose buttons open a message box and the file, font and print
// dialogs, or saves a picture of each of these dialogs. runGallery registers the control classes,
// then either runs showControls with live buttons or hands the folder to pictureAll. controlsProc
// serves the controls dialog in both cases: it fills it, paints the swatch and acts on commands.
// For pictures, a timer armed before a dialog opens captures and closes it from inside its modal
// loop.
enum : int {
    idName = 100,
    idPassword,
    idNotes,
    idList,
    idCombo,
    idCheck,
    idRadio1,
    idRadio2,
    idHBar,
    idVBar,
    idSwatch,
    idMessage = 200,
    idOpen,
    idSave,
    idFont,
    idPrint
};

void addBox(DialogTemplate& t, const char* title, int id, Rect r, std::uint32_t kind) {
    addControl(t, ControlClass::Button, title, id, r, kind | WinStyle::TabStop);
}

DialogTemplate controlsTemplate() {
    DialogTemplate t = dialogTemplate("Controls", 280, 180);
    // A label's mnemonic moves the focus to the next control, so this label has to come right
    // before its edit: Alt+N lands in idName. The password label works the same way.
    addLabel(t, "&Name:", labelId, Rect::fromSize(8, 8, 40, 9));
    addEdit(t, idName, Rect::fromSize(50, 6, 100, 12));
    addLabel(t, "&Password:", labelId, Rect::fromSize(8, 24, 40, 9));
    addEdit(t, idPassword, Rect::fromSize(50, 22, 100, 12), EditStyle::Password);
    addControl(t, ControlClass::Edit, "", idNotes, Rect::fromSize(8, 40, 142, 30),
               std::uint32_t(EditStyle::MultiLine) | EditStyle::ReadOnly | WinStyle::Border |
                   WinStyle::VScroll);
    addControl(t, ControlClass::ListBox, "", idList, Rect::fromSize(8, 76, 70, 50),
               std::uint32_t(ListBoxStyle::Notify) | WinStyle::VScroll | WinStyle::Border |
                   WinStyle::TabStop);
    addControl(t, ControlClass::ComboBox, "", idCombo, Rect::fromSize(84, 76, 66, 70),
               std::uint32_t(ComboBoxStyle::DropDownList) | WinStyle::VScroll | WinStyle::TabStop);
    addControl(t, ControlClass::Button, "Options", labelId, Rect::fromSize(156, 4, 116, 56),
               ButtonStyle::GroupBox);
    addBox(t, "&Check box", idCheck, Rect::fromSize(162, 16, 100, 10), ButtonStyle::CheckBox);
    // The Group flag starts a group here; Radio two lacks it and so belongs to the same group,
    // which lets the arrow keys move between the two.
    addBox(t, "Radio &one", idRadio1, Rect::fromSize(162, 30, 100, 10),
           ButtonStyle::RadioButton | WinStyle::Group);
    addBox(t, "Radio &two", idRadio2, Rect::fromSize(162, 44, 100, 10), ButtonStyle::RadioButton);
    addControl(t, ControlClass::ScrollBar, "", idHBar, Rect::fromSize(84, 96, 66, 10),
               ScrollBarStyle::Horizontal);
    addControl(t, ControlClass::ScrollBar, "", idVBar, Rect::fromSize(140, 110, 10, 40),
               ScrollBarStyle::Vertical);
    addControl(t, ControlClass::Button, "", idSwatch, Rect::fromSize(84, 110, 50, 16),
               ButtonStyle::OwnerDraw);
    addControl(t, ControlClass::Static, "", labelId, Rect::fromSize(8, 132, 126, 1),
               StaticStyle::EtchedFrame);
    addLabel(t, "A label, left aligned", labelId, Rect::fromSize(8, 138, 126, 9));
    const char* buttons[] = {"&Message box...", "&Open...", "&Save as...", "&Font...", "P&rint..."};
    // Button i gets the id idMessage + i, so the captions must keep the order of the enum, and
    // those ids must stay consecutive: i = 2 is the save button with 202, idSave.
    for (int i = 0; i < 5; ++i)
        addButton(t, buttons[i], idMessage + i, Rect::fromSize(162, 66 + 16 * i, 70, 14), false);
    addButton(t, "Close", DlgId::Ok, Rect::fromSize(236, 66, 40, 14), true);
    return t;
}

// Runs on InitDialog, when the controls exist but the dialog is not shown yet, so its first paint
// already has these values.
void fillControls(Window d) {
    setDialogItemText(d, idName, "Tavo");
    setDialogItemText(d, idPassword, "secret");
    setDialogItemText(d, idNotes, "A read-only text\r\nof several lines.");
    for (const char* s : {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"})
        listAddString(dialogItem(d, idList), s);
    listSetCurSel(dialogItem(d, idList), 1);
    for (const char* s : {"Red", "Green", "Blue"})
        listAddString(dialogItem(d, idCombo), s);
    listSetCurSel(dialogItem(d, idCombo), 0);
    sendMessage(dialogItem(d, idCheck), ButtonMsg::SetCheck, 1);
    sendMessage(dialogItem(d, idRadio1), ButtonMsg::SetCheck, 1);
    setScrollInfo(dialogItem(d, idHBar), {0, 100, 20, 30, 30});
    setScrollInfo(dialogItem(d, idVBar), {0, 100, 25, 60, 60});
}

void drawSwatch(const DrawItemInfo& info) {
    Color colors[] = {0xFF0000, 0x00A000, 0x0000FF, 0xFFFF00};
    int w = info.rect.width() / 4;
    for (int i = 0; i < 4; ++i)
        info.dc->fillRect(
            Rect::fromSize(info.rect.left + i * w, info.rect.top, w, info.rect.height()),
            colors[i]);
}

// Opens one of the other dialogs over owner.
void openOther(Window owner, int id) {
    // What the user picks is dropped: path, f and s are locals that nothing reads after the dialog
    // closes.
    if (id == idMessage) {
        messageBox(owner, "The build finished.\nNo errors, no warnings.", "Message",
                   MsgBox::IconInformation);
    } else if (id == idOpen || id == idSave) {
        FileDialogOptions o;
        o.filters = parseFilters("C files (*.c;*.h)|*.c;*.h|C++ files|*.cpp;*.hpp|All files|*");
        o.filterIndex = 2;
        o.mustExist = id == idOpen;
        o.overwritePrompt = id == idSave;
        std::string path;
        id == idOpen ? openFileDialog(owner, o, path) : saveFileDialog(owner, o, path);
    } else if (id == idFont) {
        FontDescription f;
        fontDialog(owner, {"Font", false}, f);
    } else if (id == idPrint) {
        PrintDialogOptions o;
        o.allowCopies = o.allowPageRange = true;
        PrintSettings s;
        s.file = "print.pdf";
        printDialog(owner, o, s);
    }
}

// interactive is false while pictures are taken, which keeps the buttons from opening a second
// dialog over the one being captured. A result of 1 tells the dialog that the message was handled;
// for InitDialog it lets the first tab stop have the focus.
long controlsProc(const Message& m, bool interactive) {
    if (m.id == DlgMsg::InitDialog) {
        fillControls(m.window);
        return 1;
    }
    if (m.id == DlgMsg::DrawItem && m.data) {
        drawSwatch(*static_cast<const DrawItemInfo*>(m.data));
        return 1;
    }
    if (m.id != Msg::Command) return 0;
    // Esc and the close box arrive as Cancel. Both ids end with 0, which runGallery tells apart
    // from the -1 of a dialog that could not run.
    if (m.a == DlgId::Ok || m.a == DlgId::Cancel) {
        endDialog(m.window, 0);
    } else if (m.a == idCheck) {
        sendMessage(m.other, ButtonMsg::SetCheck, 1 - sendMessage(m.other, ButtonMsg::GetCheck));
    } else if (m.a == idRadio1 || m.a == idRadio2) {
        // The comparisons give 1 for the clicked button and 0 for the other, so a click on Radio
        // two sends 0 to idRadio1 and 1 to idRadio2.
        sendMessage(dialogItem(m.window, idRadio1), ButtonMsg::SetCheck, m.a == idRadio1);
        sendMessage(dialogItem(m.window, idRadio2), ButtonMsg::SetCheck, m.a == idRadio2);
    } else if (interactive && m.a >= idMessage && m.a <= idPrint) {
        openOther(m.window, int(m.a));
    }
    return 1;
}

int showControls(bool interactive) {
    DialogTemplate t = controlsTemplate();
    return dialogBox(t.bytes(), {},
                     [interactive](const Message& m) { return controlsProc(m, interactive); });
}

// Pictures the dialog that comes up next, once it has been painted, and closes it.
struct Capture {
    std::string path;
    // Stays false when there was no active window or no surface, or when the PNG could not be
    // written.
    bool written = false;
};

// Has to be called before the dialog opens, since opening it blocks in a modal loop and the timer
// fires inside that loop. The callback holds c by reference, so c must live until then.
void armCapture(Capture& c) {
    startTimer(50, [&c](unsigned timer) {
        stopTimer(timer);
        Window w = activeWindow();
        if (!w) return;
        // Paints what is still pending, so that the surface holds the finished dialog when it is
        // written.
        updateWindow(w);
        Surface* s = surfaceOf(w);
        c.written = s && s->writePng(c.path);
        if (isDialog(w))
            endDialog(w, 0);
        else
            closeWindow(w);
    });
}

int pictureAll(const std::string& folder) {
    struct Item {
        const char* name;
        std::function<void()> show;
    } items[] = {
        {"controls", [] { showControls(false); }}, {"message", [] { openOther({}, idMessage); }},
        {"open", [] { openOther({}, idOpen); }},   {"save", [] { openOther({}, idSave); }},
        {"font", [] { openOther({}, idFont); }},   {"print", [] { openOther({}, idPrint); }},
    };
    int failed = 0;
    for (Item& item : items) {
        Capture c{folder + "/" + item.name + ".png"};
        armCapture(c);
        item.show();
        if (!c.written) {
            std::fprintf(stderr, "platform_demo: cannot picture the %s dialog\n", item.name);
            // A failed picture does not stop the ones after it; the exit code is 1 however many
            // failed.
            ++failed;
        }
    }
    return failed ? 1 : 0;
}

} // namespace

int runGallery(const std::string& pictureFolder) {
    // Comes before any dialog, because makeDialog gives up when one of its controls cannot be
    // created, and that needs the control's class.
    if (!registerControlClasses()) {
        std::fprintf(stderr, "platform_demo: the control classes cannot be registered\n");
        return 1;
    }
    if (!pictureFolder.empty()) return pictureAll(pictureFolder);
    return showControls(true) < 0 ? 1 : 0;
}

} // namespace demo
