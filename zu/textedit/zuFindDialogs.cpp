// The tables of the find dialogs and the moving of their values to and from the find state.
#include "zu/textedit/zuFindDialogs.h"

#include <string>

#include "zu/dialog/zuDialogHost.h"
#include "zu/textedit/zuTextEditor.h"

using namespace CmdKind;
using namespace CmdAttr;

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
// Each frame follows the last item of the frame before it, so that it stands right of that
// frame's final size; the buttons come after every frame's items for the same reason. The
// pattern's row opens the dialog; the blank label stands at the end of the buttons' row, where
// it leaves no empty band. The new text's field stands right of the "Text to find" label, not
// of its own longer label, so that the two fields line up.
const CommandObject zuFindDialog::table[] = {
    {Label, zuFindLabel, 0, "Text to find", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {TextIn, zuFindText, 0, "", nullptr, Large, 1, 0, zuFindLabel, 0, 0, nullptr},
    {Frame, zuFindRangeFrame, 0, "Search Range", nullptr, 0, 1, 0, 0, zuFindText, 0, nullptr},
    {RadioButton, zuFindFromCursor, 1, "From Cursor", nullptr, 0, 1, zuFindRangeFrame, 0, 0, 0,
     nullptr},
    {RadioButton, zuFindEntireFile, 0, "Entire File", nullptr, 0, 1, zuFindRangeFrame, 0,
     zuFindFromCursor, 0, nullptr},
    {Frame, zuFindDirectionFrame, 0, "Search Direction", nullptr, 0, 1, 0, zuFindRangeFrame,
     zuFindText, 0, nullptr},
    {RadioButton, zuFindForward, 1, "Forward", nullptr, 0, 1, zuFindDirectionFrame, 0, 0, 0,
     nullptr},
    {RadioButton, zuFindBackward, 0, "Backward", nullptr, 0, 1, zuFindDirectionFrame, 0,
     zuFindForward, 0, nullptr},
    {Frame, zuFindOptionsFrame, 0, "Options", nullptr, 0, 1, 0, zuFindDirectionFrame, zuFindText, 0,
     nullptr},
    {CheckBox, zuFindCaseSensitive, 0, "Case Sensitive", nullptr, 0, 1, zuFindOptionsFrame, 0, 0, 0,
     nullptr},
    {Button, zuIdOk, zuIdOk, "  Find  ", nullptr, DefaultButton, 1, 0, 0, zuFindRangeFrame, 0,
     nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, zuFindRangeFrame, 0,
     nullptr},
    {Label, zuFindSpacer, 0, " ", nullptr, 0, 1, 0, zuIdCancel, zuFindRangeFrame, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const CommandObject zuReplaceDialog::table[] = {
    {Label, zuFindLabel, 0, "Text to find", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {TextIn, zuFindText, 0, "", nullptr, Large, 1, 0, zuFindLabel, 0, 0, nullptr},
    {Label, zuFindNewLabel, 0, "    New Text", nullptr, 0, 1, 0, 0, zuFindText, 0, nullptr},
    {TextIn, zuFindNewText, 0, "", nullptr, Large, 1, 0, zuFindLabel, zuFindText, 0, nullptr},
    {Frame, zuFindRangeFrame, 0, "Search Range", nullptr, 0, 1, 0, 0, zuFindNewText, 0, nullptr},
    {RadioButton, zuFindFromCursor, 1, "From Cursor", nullptr, 0, 1, zuFindRangeFrame, 0, 0, 0,
     nullptr},
    {RadioButton, zuFindEntireFile, 0, "Entire File", nullptr, 0, 1, zuFindRangeFrame, 0,
     zuFindFromCursor, 0, nullptr},
    {Frame, zuFindDirectionFrame, 0, "Search Direction", nullptr, 0, 1, 0, zuFindRangeFrame,
     zuFindNewText, 0, nullptr},
    {RadioButton, zuFindForward, 1, "Forward", nullptr, 0, 1, zuFindDirectionFrame, 0, 0, 0,
     nullptr},
    {RadioButton, zuFindBackward, 0, "Backward", nullptr, 0, 1, zuFindDirectionFrame, 0,
     zuFindForward, 0, nullptr},
    {Frame, zuFindOptionsFrame, 0, "Options", nullptr, 0, 1, 0, zuFindDirectionFrame, zuFindNewText,
     0, nullptr},
    {CheckBox, zuFindCaseSensitive, 0, "Case Sensitive", nullptr, 0, 1, zuFindOptionsFrame, 0, 0, 0,
     nullptr},
    {CheckBox, zuFindConfirm, 0, "Confirm replace", nullptr, 0, 1, zuFindOptionsFrame, 0,
     zuFindCaseSensitive, 0, nullptr},
    {Button, zuIdOk, zuIdOk, "Replace Next", nullptr, DefaultButton, 1, 0, 0, zuFindRangeFrame, 0,
     nullptr},
    {Button, zuIdReplaceAll, zuIdReplaceAll, "Replace All ", nullptr, 0, 1, 0, zuIdOk,
     zuFindRangeFrame, 0, nullptr},
    {Button, zuIdCancel, zuIdCancel, "   Cancel   ", nullptr, 0, 1, 0, zuIdReplaceAll,
     zuFindRangeFrame, 0, nullptr},
    {Label, zuFindSpacer, 0, " ", nullptr, 0, 1, 0, zuIdCancel, zuFindRangeFrame, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const CommandObject zuTEConfirm::table[] = {
    {Label, 90, 0, "Replace?", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {Button, Yes, Yes, "Yes", nullptr, DefaultButton, 1, 0, 0, 90, 0, "Replace this instance"},
    {Button, YesNext, YesNext, "Yes/Next", nullptr, 0, 1, 0, Yes, 90, 0,
     "Replace this instance, go on to next"},
    {Button, No, No, " No", nullptr, 0, 1, 0, YesNext, 90, 0, "Don't replace"},
    {Button, NoNext, NoNext, " No/Next", nullptr, 0, 1, 0, No, 90, 0,
     "Don't replace, go on to next"},
    {Button, Stop, Stop, "Stop", nullptr, 0, 1, 0, NoNext, 90, 0, "Stop Replace"},
    {Button, YesAll, YesAll, "Yes/All", nullptr, 0, 1, 0, Stop, 90, 0, "Replace All"},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

namespace {

// A value the dialog reported, or `old` when it did not report that item.
int ValueOf(const zuDialogValues& v, int id, int old) {
    auto it = v.values.find(id);
    return it == v.values.end() ? old : (it->second ? 1 : 0);
}

// Of a pair of radio buttons, whether the second is on; the second decides when it is reported.
int SecondOn(const zuDialogValues& v, int first, int second, int old) {
    if (v.values.count(second)) return ValueOf(v, second, old);
    if (v.values.count(first)) return ValueOf(v, first, 1) ? 0 : 1;
    return old;
}

// A text the dialog reported, cut to what a line holds, or `old` when it reported none.
std::string TextOf(const zuDialogValues& v, int id, const std::string& old) {
    auto it = v.texts.find(id);
    if (it == v.texts.end()) return old;
    return it->second.substr(0, zuTextEditor::maxLine);
}

void FillSearch(const zuFindState& fs, zuDialogValues& v) {
    if (!fs.findPattern.empty()) v.texts[zuFindText] = fs.findPattern;
    v.values[zuFindFromCursor] = fs.findEntireFile ? 0 : 1;
    v.values[zuFindEntireFile] = fs.findEntireFile ? 1 : 0;
    v.values[zuFindForward] = fs.findForward ? 1 : 0;
    v.values[zuFindBackward] = fs.findForward ? 0 : 1;
    v.values[zuFindCaseSensitive] = fs.findCaseSensitive ? 1 : 0;
}

void StoreSearch(const zuDialogValues& v, zuFindState& fs) {
    fs.findPattern = TextOf(v, zuFindText, fs.findPattern);
    fs.findEntireFile = SecondOn(v, zuFindFromCursor, zuFindEntireFile, fs.findEntireFile ? 1 : 0);
    fs.findForward = SecondOn(v, zuFindForward, zuFindBackward, fs.findForward ? 0 : 1) ? 0 : 1;
    fs.findCaseSensitive = ValueOf(v, zuFindCaseSensitive, fs.findCaseSensitive ? 1 : 0);
}

} // namespace

int zuFindDialog::Run(zuFindState& fs) {
    zuDialogValues values;
    FillSearch(fs, values);
    int id = zuTheDialogHost().ShowDialog(title, table, values);
    if (id != zuIdOk && id != zuIdOk1) return zuIdCancel;
    StoreSearch(values, fs);
    return zuIdOk;
}

int zuReplaceDialog::Run(zuFindState& fs) {
    zuDialogValues values;
    FillSearch(fs, values);
    if (!fs.replaceText.empty()) values.texts[zuFindNewText] = fs.replaceText;
    values.values[zuFindConfirm] = fs.replaceConfirm ? 1 : 0;
    values.closers.insert(zuIdReplaceAll); // it closes the dialog as the default button does
    int id = zuTheDialogHost().ShowDialog(title, table, values);
    if (id == zuIdOk1) id = zuIdOk;
    if (id != zuIdOk && id != zuIdReplaceAll) return zuIdCancel;
    StoreSearch(values, fs);
    fs.replaceText = TextOf(values, zuFindNewText, fs.replaceText);
    fs.replaceConfirm = ValueOf(values, zuFindConfirm, fs.replaceConfirm ? 1 : 0);
    fs.replaceAll = id == zuIdReplaceAll ? 1 : 0;
    return id;
}

int zuTEConfirm::Ask(const plat::Rect& match) {
    zuDialogValues values;
    values.keepVisible = match;
    // Every button closes the question with its id as the answer.
    for (int id = Yes; id <= YesAll; ++id)
        values.closers.insert(id);
    int id = zuTheDialogHost().ShowDialog(title, table, values);
    // Only the six buttons answer; the question ended any other way stops the run.
    return id >= Yes && id <= YesAll ? id : Stop;
}
