// The notice, reply and yes/no dialogs, the file and font dialogs, and the colour names.
#include "zu/dialog/zuStdDialogs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/commdlg/FileDialog.h"
#include "platform/draw/Dc.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/dialog/zuUtil.h"

using namespace CmdKind;
using namespace CmdAttr;

namespace {

// The three pictures: a frame with a mark in the middle, drawn in black on the face colour.
struct StdIcon {
    int width, height;
    const char* mark;
};
const StdIcon noticeIcon{40, 32, "!"};
const StdIcon replyIcon{32, 32, "..."};
const StdIcon questionIcon{32, 32, "?"};

void DrawStdIcon(const void* icon, plat::Dc* dc, int x, int y) {
    auto* i = static_cast<const StdIcon*>(icon);
    plat::Rect r = plat::Rect::fromSize(x + 2, y + 2, i->width - 4, i->height - 4);
    dc->setPen({0x000000, 1, plat::PenStyle::Solid});
    dc->setBrush({0xFFFFFF, plat::BrushStyle::Null});
    dc->rectangle(r);
    plat::Size s = dc->textExtent(i->mark);
    dc->setTextColor(0x000000);
    dc->setBackgroundMode(plat::BackgroundMode::Transparent);
    dc->textOut(r.left + (r.width() - s.width) / 2, r.top + (r.height() - s.height) / 2, i->mark);
}

void RegisterIcons() {
    zuRegisterIcon(&noticeIcon, noticeIcon.width, noticeIcon.height, DrawStdIcon);
    zuRegisterIcon(&replyIcon, replyIcon.width, replyIcon.height, DrawStdIcon);
    zuRegisterIcon(&questionIcon, questionIcon.width, questionIcon.height, DrawStdIcon);
}

// A copy of a table with the message as the title of its MainMessage rows, so that the
// dialog is measured for that message.
std::vector<CommandObject> WithMessage(const CommandObject* table, const char* message) {
    std::vector<CommandObject> rows;
    for (const CommandObject* r = table; r->kind != EndOfTable; ++r) {
        rows.push_back(*r);
        if ((r->attrs & MainMessage) && message) rows.back().title = message;
    }
    rows.push_back(CommandObject{});
    return rows;
}

// Centres the dialog over its parent where it is smaller, else keeps the parent's edge.
void CentreOver(plat::Window dialog, plat::Window parent) {
    if (!dialog || !parent) return;
    plat::Rect d = plat::windowRect(dialog), p = plat::windowRect(parent);
    int x = d.width() < p.width() ? p.left + (p.width() - d.width()) / 2 : p.left;
    int y = d.height() < p.height() ? p.top + (p.height() - d.height()) / 2 : p.top;
    plat::moveWindow(dialog, plat::Rect::fromSize(x, y, d.width(), d.height()));
}

constexpr int frameBare = NoBorder | NoSpace;
constexpr int messageText = MainMessage | NoBorder;

} // namespace

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
const CommandObject zuNoticeDialog::table[] = {
    {Frame, 93, 0, "", nullptr, frameBare, 1, 0, 0, 0, 0, nullptr},
    {Icon, 91, 0, "Notice", &noticeIcon, 0, 1, 93, 0, 0, 0, nullptr},
    {Text, 92, 0, "", nullptr, messageText, 1, 93, 91, 0, 0, nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, 0, 93, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const CommandObject zuReplyDialog::table[] = {
    {Frame, 30, 0, "", nullptr, frameBare, 1, 0, 0, 0, 0, nullptr},
    {Icon, 10, 0, "Reply?", &replyIcon, 0, 1, 30, 0, 0, 0, nullptr},
    {Text, 91, 91, "", nullptr, messageText, 1, 30, 10, 0, 0, nullptr},
    {TextIn, 92, 92, "", nullptr, Large, 1, 0, 0, 30, 0, nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, 0, 92, 0, nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, 92, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const CommandObject zuYNReplyDialog::table[] = {
    {Frame, 30, 0, "", nullptr, frameBare, 1, 0, 0, 0, 0, nullptr},
    {Icon, 10, 0, "Pick?", &questionIcon, 0, 1, 30, 0, 0, 0, nullptr},
    {Text, 91, 0, "", nullptr, messageText, 1, 30, 10, 0, 0, nullptr},
    {Button, zuIdYes, zuIdYes, " Yes ", nullptr, DefaultButton, 1, 0, 0, 30, 0, nullptr},
    {Button, zuIdNo, zuIdNo, " No ", nullptr, 0, 1, 0, zuIdYes, 30, 0, nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdNo, 30, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

zuNoticeDialog::zuNoticeDialog(plat::Window parent, const char* title)
    : zuModalDialog(parent, title) {
    RegisterIcons();
}

void zuNoticeDialog::Prepare(const char* message) {
    if (shown) return;
    ClearItems();
    AddItems(WithMessage(table, message ? message : "").data());
}

void zuNoticeDialog::Notice(const char* message) {
    if (shown) return;
    Prepare(message);
    ShowModal(nullptr, nullptr);
}

void zuNoticeDialog::Shown() {
    CentreOver(handle, parent);
}

zuReplyDialog::zuReplyDialog(plat::Window parent, const char* title)
    : zuModalDialog(parent, title) {
    RegisterIcons();
}

void zuReplyDialog::Prepare(const char* message, const char* defaultAnswer, int max) {
    if (shown) return;
    ClearItems();
    std::vector<CommandObject> rows = WithMessage(table, message ? message : "");
    rows[3].title = defaultAnswer ? defaultAnswer : "";
    AddItems(rows.data());
    limit = std::max(0, max - 1);
    if (auto* field = dynamic_cast<zuTextInCmd*>(FindItem(92))) field->SetLimit(limit);
}

int zuReplyDialog::Reply(const char* message, char* answer, int max, const char* defaultAnswer) {
    if (!answer || max <= 0 || shown) return zuIdCancel;
    Prepare(message, defaultAnswer, max);
    int id = ShowModal(nullptr, nullptr);
    std::string text = GetTextString(92);
    if (id != zuIdOk || int(text.size()) > limit) {
        answer[0] = 0;
        return zuIdCancel;
    }
    std::memcpy(answer, text.c_str(), text.size() + 1);
    return zuIdOk;
}

void zuReplyDialog::HandleCommand(int id, int value, int kind) {
    // An answer longer than the caller's buffer keeps the dialog open instead of being cut.
    if ((id == zuIdOk || id == zuIdOk1) && int(GetTextString(92).size()) > limit) {
        Beep();
        return;
    }
    zuModalDialog::HandleCommand(id, value, kind);
}

void zuReplyDialog::Shown() {
    CentreOver(handle, parent);
}

zuYNReplyDialog::zuYNReplyDialog(plat::Window parent, const char* title)
    : zuModalDialog(parent, title) {
    RegisterIcons();
}

void zuYNReplyDialog::Prepare(const char* message) {
    if (shown) return;
    ClearItems();
    AddItems(WithMessage(table, message ? message : "").data());
}

int zuYNReplyDialog::AskYesNo(const char* message) {
    if (shown) return -1;
    Prepare(message);
    int id = ShowModal(nullptr, nullptr);
    return id == zuIdYes ? 1 : id == zuIdNo ? 0 : -1;
}

void zuYNReplyDialog::HandleCommand(int id, int value, int kind) {
    zuModalDialog::HandleCommand(id, value, kind);
    if (id == zuIdYes || id == zuIdNo) Close();
}

void zuYNReplyDialog::Shown() {
    CentreOver(handle, parent);
}
