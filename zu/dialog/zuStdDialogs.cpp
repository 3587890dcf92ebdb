// The notice, reply and yes/no dialogs, the file and font dialogs, and the colour names.
#include "zu/dialog/zuStdDialogs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/dialog/Dialog.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/dialog/zuUtil.h"
#include "zu/draw/zuDrawTools.h"

using namespace CmdKind;
using namespace CmdAttr;

namespace {

// The three pictures are one-bit icons: a frame with a mark in the middle. A mark is a
// pattern of 5 x 7 cells ('#' set), each cell 3 x 3 pixels.
template <int W, int H>
constexpr std::array<unsigned char, (W + 7) / 8 * H> Picture(const char* mark) {
    std::array<unsigned char, (W + 7) / 8 * H> bits{};
    auto set = [&bits](int x, int y) {
        // Each row takes whole bytes and the lowest bit of a byte is its smallest x: x = 10 sets
        // bit 2 of the row's second byte.
        bits[std::size_t(y * ((W + 7) / 8) + x / 8)] |= 1 << (x % 8);
    };
    // The frame stands one pixel in from the edge, and its four corner pixels stay clear because
    // both loops start at 2 and end at size - 3.
    for (int x = 2; x < W - 2; ++x)
        set(x, 1), set(x, H - 2);
    for (int y = 2; y < H - 2; ++y)
        set(1, y), set(W - 2, y);
    // The mark covers 15 x 21 pixels and is centred, rounding down: a 40 x 32 picture puts it at
    // (12, 5), a 32 x 32 one at (8, 5).
    const int left = (W - 15) / 2, top = (H - 21) / 2;
    // The mark is read row by row, so its string needs 35 characters. Cell 32 is column 2 of row
    // 6, and in a 32 x 32 picture its block starts at (14, 23).
    for (int cell = 0; cell < 35; ++cell) {
        if (mark[cell] != '#') continue;
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                set(left + cell % 5 * 3 + dx, top + cell / 5 * 3 + dy);
    }
    return bits;
}

constexpr auto noticeBits = Picture<40, 32>("..#.."
                                            "..#.."
                                            "..#.."
                                            "..#.."
                                            "..#.."
                                            "....."
                                            "..#..");
constexpr auto replyBits = Picture<32, 32>("....."
                                           "....."
                                           "....."
                                           "....."
                                           "....."
                                           "....."
                                           "#.#.#");
constexpr auto questionBits = Picture<32, 32>(".###."
                                              "#...#"
                                              "....#"
                                              "...#."
                                              "..#.."
                                              "....."
                                              "..#..");

// The icon takes the height before the width, the reverse of Picture's arguments. The sizes must
// agree with the array: 40 x 32 pixels are 5 bytes a row, 160 in all.
const zuIcon noticeIcon(0, 32, 40, 1, noticeBits.data(), noticeBits.size());
const zuIcon replyIcon(0, 32, 32, 1, replyBits.data(), replyBits.size());
const zuIcon questionIcon(0, 32, 32, 1, questionBits.data(), questionBits.size());

// A copy of a table with the message as the title of its MainMessage rows, so that the
// dialog is measured for that message.
std::vector<CommandObject> WithMessage(const CommandObject* table, const char* message) {
    // The static table is shared by all dialogs of its class, so the message goes into a copy. The
    // copy is shallow: the title points at the caller's text, which must stay alive while the rows
    // are read.
    std::vector<CommandObject> rows;
    // The table must not be null and must have its EndOfTable row, the only thing that stops this
    // loop.
    for (const CommandObject* r = table; r->kind != EndOfTable; ++r) {
        rows.push_back(*r);
        if ((r->attrs & MainMessage) && message) rows.back().title = message;
    }
    // The loop stops before the end row, so the copy needs one of its own for whoever walks it.
    rows.push_back(CommandObject{});
    return rows;
}

constexpr int frameBare = NoBorder | NoSpace;
constexpr int messageText = MainMessage | NoBorder;

// The label with its first letter marked as the key that chooses it.
std::string WithFirstLetterMarked(const std::string& label) {
    // " Yes " becomes " &Yes ": the leading space is skipped. A label without a letter comes back
    // unchanged.
    std::string marked = label;
    auto letter = std::find_if(marked.begin(), marked.end(),
                               [](unsigned char c) { return std::isalpha(c) != 0; });
    if (letter != marked.end()) marked.insert(letter, '&');
    return marked;
}

} // namespace

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
const CommandObject zuNoticeDialog::table[] = {
    {Frame, 93, 0, "", nullptr, frameBare, 1, 0, 0, 0, 0, nullptr},
    {Icon, 91, 0, "Notice", &noticeIcon, 0, 1, 93, 0, 0, 0, nullptr},
    {Text, 92, 0, "", nullptr, messageText, 1, 93, 91, 0, 0, nullptr},
    {Button, zuIdOk, zuIdOk, " OK ", nullptr, DefaultButton, 1, 0, 0, 93, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// The order of the rows matters: Prepare puts the default answer into rows[3], the TextIn row. The
// frame, rightOf and below columns name the ids of rows that stand earlier in the table.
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
    : zuModalDialog(parent, title) {}

// Rebuilds the items for each message, since their sizes depend on its text. The old items go
// first, otherwise a second call would add the same ids again.
void zuNoticeDialog::Prepare(const char* message) {
    // A dialog on the screen keeps its items; replacing them would pull them from under the
    // running modal loop.
    if (shown) return;
    ClearItems();
    AddItems(WithMessage(table, message ? message : "").data());
}

void zuNoticeDialog::Notice(const char* message) {
    if (shown) return;
    Prepare(message);
    // The message is already the title of the text row, so none is passed here.
    ShowModal(nullptr, nullptr);
}

zuReplyDialog::zuReplyDialog(plat::Window parent, const char* title)
    : zuModalDialog(parent, title) {}

void zuReplyDialog::Prepare(const char* message, const char* defaultAnswer, int max) {
    if (shown) return;
    ClearItems();
    std::vector<CommandObject> rows = WithMessage(table, message ? message : "");
    // Index 3 is the TextIn row with id 92. A null default gives an empty field.
    rows[3].title = defaultAnswer ? defaultAnswer : "";
    AddItems(rows.data());
    // One character of the caller's buffer is kept for the closing zero: max = 20 allows 19
    // characters, and a max of 0 or less allows none.
    limit = std::max(0, max - 1);
    if (auto* field = dynamic_cast<zuTextInCmd*>(FindItem(92))) field->SetLimit(limit);
}

// Builds the items, runs the modal loop and then reads the field. The limit set by Prepare is what
// keeps the final copy inside the caller's buffer, so both must be given the same max.
int zuReplyDialog::Reply(const char* message, char* answer, int max, const char* defaultAnswer) {
    if (!answer || max <= 0 || shown) return zuIdCancel;
    Prepare(message, defaultAnswer, max);
    int id = ShowModal(nullptr, nullptr);
    std::string text = GetTextString(92);
    // Every result but OK counts as a cancel, including the 0 that ShowModal gives when the dialog
    // could not be shown. The length is tested again here because the copy below relies on it.
    if (id != zuIdOk || int(text.size()) > limit) {
        answer[0] = 0;
        return zuIdCancel;
    }
    // The text has at most max - 1 characters at this point, so with its closing zero it fills at
    // most max bytes.
    std::memcpy(answer, text.c_str(), text.size() + 1);
    return zuIdOk;
}

void zuReplyDialog::HandleCommand(int id, int value, int kind) {
    // An answer longer than the caller's buffer keeps the dialog open instead of being cut.
    if ((id == zuIdOk || id == zuIdOk1) && int(GetTextString(92).size()) > limit) {
        // Returning before the base class is called leaves the recorded result as it was, and the
        // user can shorten the answer and press OK again.
        Beep();
        return;
    }
    zuModalDialog::HandleCommand(id, value, kind);
}

zuYNReplyDialog::zuYNReplyDialog(plat::Window parent, const char* title)
    : zuModalDialog(parent, title) {}

void zuYNReplyDialog::Prepare(const char* message) {
    if (shown) return;
    ClearItems();
    AddItems(WithMessage(table, message ? message : "").data());
}

// Any result other than Yes and No becomes -1, as does a call while the dialog is already shown.
// Callers must compare with 1, since -1 also counts as true.
int zuYNReplyDialog::AskYesNo(const char* message) {
    if (shown) return -1;
    Prepare(message);
    int id = ShowModal(nullptr, nullptr);
    return id == zuIdYes ? 1 : id == zuIdNo ? 0 : -1;
}

void zuYNReplyDialog::HandleCommand(int id, int value, int kind) {
    // The base class records the id first; ShowModal returns that record after Close has ended the
    // dialog.
    zuModalDialog::HandleCommand(id, value, kind);
    if (id == zuIdYes || id == zuIdNo) Close();
}

// Y and N answer the question, as they do every yes-or-no question a user meets; the labels
// keep their text and the items their titles, only the shown letters are marked.
void zuYNReplyDialog::Shown() {
    // This runs from Shown because the texts are set through the dialog's window handle. Title()
    // is only read, so showing the dialog again does not add a second mark.
    for (int id : {zuIdYes, zuIdNo})
        if (zuCmd* button = FindItem(id))
            plat::setDialogItemText(Handle(), id, WithFirstLetterMarked(button->Title()));
}
