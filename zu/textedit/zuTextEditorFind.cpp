// Find, replace and bracket matching of the text editor.
//
// Sections: matching a pattern in a line, searching, replacing, the dialogs, brackets.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zu/textedit/zuFindDialogs.h"
#include "zu/textedit/zuTextEditor.h"
#include "zu/textedit/zuTextSearch.h"

zuFindState zuTextEditor::findState;

// What a replace run works with; the answer Yes/All changes `confirm` and `all` on the way.
struct zuTextEditor::ReplaceRun {
    int caseSensitive;
    int forward;
    int confirm;
    int all;
    int painting = 1;  // the painting state the run began with
    int startLine = 1; // the cursor line the run began on
    std::string text;  // the replacement, its line ends made plain line feeds
    // Where the next search goes on from: the cursor at first, so that a match at the cursor is
    // replaced too, then past each replacement. After a match left alone the search goes on from
    // the cursor as FindNext does.
    bool resume = true;
    int nextLine = 0, nextPos = 0;
    bool failed = false; // a replacement could not be made, which ended the run
};

// ---- Matching a pattern in a line

namespace {

// Patterns and replacements keep at most a line's worth of characters.
std::string CutToLine(const char* text) {
    if (!text) return {};
    return std::string(text, strnlen(text, zuTextEditor::maxLine));
}

// The first match starting at or after (line, pos); each line's newline is part of its text.
int SearchForward(const zuLineStore& s, const zuTextSearch& m, int& line, int pos) {
    for (int n = line; n <= s.Count(); ++n, pos = 0) {
        int at = m.First(s.Line(n), pos, s.Length(n) + 1);
        if (at >= 0) {
            line = n;
            return at;
        }
    }
    return -1;
}

// The last match of the start line that ends by pos, else the last match of an earlier line.
int SearchBackward(const zuLineStore& s, const zuTextSearch& m, int& line, int pos) {
    for (int n = std::min(line, s.Count()); n >= 1; --n) {
        int at = m.Last(s.Line(n), n == line ? pos : s.Length(n) + 1);
        if (at >= 0) {
            line = n;
            return at;
        }
    }
    return -1;
}

// Moves (line, pos) by one character as the cursor would. Past the end of the text a forward
// step goes beyond the last newline, where nothing can be found; a backward step at the start
// stays, where nothing lies before it.
void StepPoint(const zuLineStore& s, int& line, int& pos, int dir) {
    int len = s.Length(line);
    if (dir > 0) {
        if (pos < len)
            ++pos;
        else if (line < s.Count())
            ++line, pos = 0;
        else
            pos = len + 1;
    } else if (pos > 0) {
        --pos;
    } else if (line > 1) {
        --line, pos = s.Length(line);
    }
}

} // namespace

// ---- Searching

int zuTextEditor::Find(const char* pattern, int caseSensitive, int forward, int entireFile) {
    // An empty pattern searches for nothing and keeps the stored one.
    if (!pattern || !*pattern) return 0;
    findState.findPattern = CutToLine(pattern);
    if (entireFile) {
        int line, pos;
        TextEdge(forward, line, pos);
        return FindFrom(line, pos, caseSensitive, forward, true);
    }
    return FindNext(caseSensitive, forward, entireFile);
}

// A new search over the "Entire File" begins at the text's first character going forward and
// after its last going back; the next one goes on from the match, as with "From Cursor".
void zuTextEditor::TextEdge(int forward, int& line, int& pos) {
    line = forward ? 1 : LastLine();
    pos = forward ? 0 : store.Length(line) + 1;
}

int zuTextEditor::FindNext(int caseSensitive, int forward, int) {
    return SearchFromCursor(caseSensitive, forward, true);
}

int zuTextEditor::SearchFromCursor(int caseSensitive, int forward, bool show) {
    if (Empty() || findState.findPattern.empty()) return 0;
    int line = curLine, pos = curPos;
    // Going forward with findAtStart the search begins one character on, so that a match at
    // the cursor is not found again. Going back with the cursor after the match, it begins one
    // character back when that match is the one just found, still highlighted; a match that
    // merely ends at the cursor is found.
    bool atStart = settings.findAtStart == 1;
    if (forward ? atStart : !atStart && HighlightIsFound())
        StepPoint(store, line, pos, forward ? 1 : -1);
    return FindFrom(line, pos, caseSensitive, forward, show);
}

bool zuTextEditor::HighlightIsFound() const {
    if (!sel.active) return false;
    int bl, bp, el, ep;
    SelectionRange(bl, bp, el, ep);
    int end = foundPos + static_cast<int>(findState.findPattern.size());
    bool throughNewline = end > store.Length(foundLine);
    return bl == foundLine && bp == foundPos && el == foundLine &&
           ep == (throughNewline ? -1 : end);
}

int zuTextEditor::FindFrom(int line, int pos, int caseSensitive, int forward, bool show) {
    if (Empty() || findState.findPattern.empty()) return 0;
    zuTextSearch matcher(findState.findPattern, caseSensitive != 0);
    line = std::clamp(line, 1, LastLine());
    int at = forward ? SearchForward(store, matcher, line, pos)
                     : SearchBackward(store, matcher, line, pos);
    // A failed search leaves the cursor, the highlight and the view as they were.
    if (at < 0) {
        StatusMessage(" Pattern Not Found");
        return 0;
    }
    foundLine = line;
    foundPos = at;
    if (show) {
        ShowMatch(curLine);
    } else {
        curLine = line;
        curPos = at;
    }
    return 1;
}

// Makes the match found last the highlight and puts the cursor at its start or after it.
void zuTextEditor::ShowMatch(int fromLine) {
    ToCursor();
    // A plain find ends the undo record; a replace run keeps the record of its last replacement.
    if (!replaceRunning) DiscardUndo();
    ClearSelection();
    verticalMove = false;
    int end = foundPos + static_cast<int>(findState.findPattern.size());
    int len = store.Length(foundLine);
    // A pattern that ends in a line feed takes the line's newline; the highlight then runs
    // through the end of the line and the cursor after it is on the next line. The highlight
    // is drawn while the view still matches the cursor; the view follows the move below.
    SetSelection(foundLine, foundPos, foundLine, end > len ? -1 : end);
    curLine = foundLine;
    curPos = foundPos;
    if (!settings.findAtStart) {
        if (end <= len)
            curPos = end;
        else if (curLine < LastLine())
            ++curLine, curPos = 0;
        else
            curPos = len;
    }
    if (std::abs(curLine - fromLine) > visibleRowsOrOne()) {
        CenterScreen();
        return;
    }
    FollowCursor(fromLine);
    Report();
}

// ---- Replacing

namespace {

// The replacement as it goes into the text: CR LF and a lone CR become one line feed.
std::string PlainLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

// Whether replacing len characters at offset `at` of line with text keeps every line within
// the limit. A match that takes the newline joins the next line to the replacement's end.
bool ReplacementFits(const zuLineStore& s, int line, int at, int len, const std::string& text) {
    int lineLen = s.Length(line);
    bool joins = at + len > lineLen && line < s.Count();
    int tail = std::max(0, lineLen - at - len) + (joins ? s.Length(line + 1) : 0);
    int size = static_cast<int>(text.size());
    size_t first = text.find('\n');
    if (first == std::string::npos) return at + size + tail <= zuTextEditor::maxLine;
    int lastPiece = size - static_cast<int>(text.rfind('\n')) - 1;
    return at + static_cast<int>(first) <= zuTextEditor::maxLine &&
           lastPiece + tail <= zuTextEditor::maxLine;
}

// Writes the line with len characters at `at` replaced by text into buf; returns its length.
int Spliced(char* buf, const char* line, int lineLen, int at, int len, const std::string& text) {
    int tail = std::max(0, lineLen - at - len);
    int size = static_cast<int>(text.size());
    std::memcpy(buf, line, static_cast<size_t>(at));
    std::memcpy(buf + at, text.data(), static_cast<size_t>(size));
    std::memcpy(buf + at + size, line + at + len, static_cast<size_t>(tail));
    return at + size + tail;
}

} // namespace

int zuTextEditor::FindReplace(const char* pattern, const char* replacement, int caseSensitive,
                              int forward, int entireFile, int confirm, int all) {
    findState.findPattern = CutToLine(pattern);
    findState.replaceText = CutToLine(replacement);
    replacedCount = 0;
    replaceSkipped = 0;
    // A view-mode editor changes nothing, and an empty pattern would match everywhere.
    if (state.readOnly || findState.findPattern.empty() || Empty()) return 0;
    verticalMove = false;
    ReplaceRun run{.caseSensitive = caseSensitive,
                   .forward = forward,
                   .confirm = confirm,
                   .all = all,
                   .painting = state.painting,
                   .startLine = curLine,
                   .text = PlainLineEnds(findState.replaceText),
                   .nextLine = curLine,
                   .nextPos = curPos};
    if (entireFile) TextEdge(forward, run.nextLine, run.nextPos);
    if (all && !confirm) state.painting = 0;
    replaceRunning = true;
    int result = ReplaceLoop(run);
    replaceRunning = false;
    EndReplaceRun(run);
    return result;
}

int zuTextEditor::ReplaceLoop(ReplaceRun& run) {
    for (;;) {
        bool quiet = run.all && !run.confirm;
        int found =
            run.resume ? FindFrom(run.nextLine, run.nextPos, run.caseSensitive, run.forward, !quiet)
                       : SearchFromCursor(run.caseSensitive, run.forward, !quiet);
        if (!found) return replacedCount > 0 ? 1 : 0;
        int answer = run.confirm ? ConfirmReplace() : zuTEConfirm::Yes;
        if (answer == zuTEConfirm::YesAll) {
            run.confirm = 0;
            run.all = 1;
            state.painting = 0;
        }
        run.resume = false;
        bool replace = answer == zuTEConfirm::Yes || answer == zuTEConfirm::YesNext ||
                       answer == zuTEConfirm::YesAll;
        // Memory ran out: going on would only meet the same match again.
        if (replace && !ReplaceMatch(run)) {
            run.failed = true;
            return 0;
        }
        if (answer == zuTEConfirm::YesNext || answer == zuTEConfirm::NoNext) continue;
        if (answer == zuTEConfirm::Stop || !run.all) return 1;
    }
}

// Replaces the match found last. The run goes on after the replacement when searching forward
// and before the match when searching back, so it never meets its own replacement; a match
// whose line would grow past the limit is left alone and counted. False when the store could
// not take the change.
bool zuTextEditor::ReplaceMatch(ReplaceRun& run) {
    int line = foundLine, at = foundPos;
    int len = static_cast<int>(findState.findPattern.size());
    run.resume = true;
    run.nextLine = line;
    run.nextPos = run.forward ? at + len : at;
    if (!ReplacementFits(store, line, at, len, run.text)) {
        ++replaceSkipped;
        return true;
    }
    // The highlight goes while the cursor still stands where the view has it.
    if (state.painting) ToCursor();
    ClearSelection();
    int oldLine = curLine, linesBefore = LastLine();
    bool joins = at + len > store.Length(line) && line < LastLine();
    UndoScope scope(this);
    curLine = line;
    curPos = at;
    SaveUndo(joins ? 2 : 1);
    bool ok;
    if (joins || run.text.find('\n') != std::string::npos) {
        ok = ReplaceAcross(line, at, len, run.text);
    } else {
        // The common case rebuilds the line once.
        char buf[zuLineStore::maxLineChars + 1];
        ok = SetLineText(line, buf,
                         Spliced(buf, store.Line(line), store.Length(line), at, len, run.text));
        if (ok) curPos = at + static_cast<int>(run.text.size());
    }
    AnnounceUndo("Undo Replace");
    if (ok) ++replacedCount;
    if (run.forward) run.nextLine = curLine, run.nextPos = curPos;
    if (state.painting) ShowReplacement(oldLine, line, linesBefore);
    return ok;
}

// Inserts the replacement, whose line feeds split the line, and takes the match out, joining
// the next line when it took the newline. The caller has checked that it all fits. Without a
// join the replacement goes in after the match first, so that a failure changes nothing; a
// join that fails leaves the match taken out, for Undo to bring back.
bool zuTextEditor::ReplaceAcross(int line, int at, int len, const std::string& text) {
    int inLine = std::min(len, store.Length(line) - at);
    bool joins = inLine < len && line < LastLine();
    curLine = line;
    if (joins) {
        RemoveChars(line, at, inLine);
        if (DeleteCharAt(at, line) < 0) return false;
        curPos = at;
        return InsertTextAtCursor(text.data(), static_cast<int>(text.size()));
    }
    curPos = at + inLine;
    if (!InsertTextAtCursor(text.data(), static_cast<int>(text.size()))) return false;
    if (curLine == line) curPos -= inLine;
    RemoveChars(line, at, inLine);
    return true;
}

// Redraws what a replacement changed: its line, or every row from it when lines came or went.
void zuTextEditor::ShowReplacement(int oldLine, int matchLine, int linesBefore) {
    FollowCursor(oldLine);
    if (LastLine() != linesBefore || curLine != matchLine)
        DrawRowsFrom(std::max(1, curRow - (curLine - matchLine)));
    else
        DrawLine(curRow, curLine);
    PlaceCursor();
    Report();
}

void zuTextEditor::EndReplaceRun(const ReplaceRun& run) {
    if (state.painting != run.painting) {
        state.painting = run.painting;
        // The window was not told about the record while painting was off.
        if (HasUndo()) AnnounceUndo(undo.label);
        if (std::abs(curLine - run.startLine) > visibleRowsOrOne())
            CenterScreen();
        else
            Repaint();
    }
    char msg[120];
    const char* plural = replacedCount == 1 ? "" : "s";
    if (run.failed) {
        std::snprintf(msg, sizeof msg, "Out of memory: replaced %d occurrence%s, then stopped",
                      replacedCount, plural);
        ErrorMessage(msg);
        return;
    }
    if (replaceSkipped)
        std::snprintf(msg, sizeof msg, "Replaced %d occurrence%s; %d left alone: line too long",
                      replacedCount, plural, replaceSkipped);
    else if (run.all && replacedCount)
        std::snprintf(msg, sizeof msg, "Replaced %d occurrence%s", replacedCount, plural);
    else if (run.all)
        std::snprintf(msg, sizeof msg, " Pattern Not Found");
    else
        return;
    StatusMessage(msg);
}

// ---- The dialogs

int zuTextEditor::RunFindDialog() {
    zuFindDialog dialog;
    if (dialog.Run(findState) == zuIdCancel) return 0;
    std::string pattern = findState.findPattern;
    return Find(pattern.c_str(), findState.findCaseSensitive, findState.findForward,
                findState.findEntireFile);
}

int zuTextEditor::RunReplaceDialog() {
    zuReplaceDialog dialog;
    if (dialog.Run(findState) == zuIdCancel) return 0;
    std::string pattern = findState.findPattern, replacement = findState.replaceText;
    return FindReplace(pattern.c_str(), replacement.c_str(), findState.findCaseSensitive,
                       findState.findForward, findState.findEntireFile, findState.replaceConfirm,
                       findState.replaceAll);
}

// The question stands clear of the whole row that shows the match, so that the user sees the
// match and the text around it while answering.
int zuTextEditor::ConfirmReplace() {
    if (!confirm) confirm = std::make_unique<zuTEConfirm>(parent);
    plat::Rect row{};
    int x, y;
    // The match starts on the found line; the cursor may stand after it, on the next one.
    int matchRow = curRow - (curLine - foundLine);
    if (PaneScreenOrigin(x, y))
        row = plat::Rect::fromSize(x, y + margin + (matchRow - 1) * RowHeight(), PaneWidth(),
                                   RowHeight());
    return confirm->Ask(row);
}

// ---- Brackets

namespace {

// The bracket that closes or opens c, and the direction to look for it; false for others.
bool PartnerOf(int c, int& partner, int& dir) {
    static const char pairs[] = "()[]{}";
    const char* p = c > 0 ? std::strchr(pairs, c) : nullptr;
    if (!p || !*p) return false;
    int i = static_cast<int>(p - pairs);
    dir = i % 2 == 0 ? 1 : -1;
    partner = pairs[i + dir];
    return true;
}

} // namespace

int zuTextEditor::MatchParen(int count) {
    if (Empty()) return 0;
    ClearSelection();
    verticalMove = false;
    int open = CharAt(store.Line(curLine) + curPos), partner, dir;
    if (!PartnerOf(open, partner, dir)) return 0;
    ToCursor();
    int startLine = curLine, startPos = curPos, painting = state.painting;
    long long steps = count > 0 ? static_cast<long long>(count) * 4000 - 1 : 0;
    bool scanning = false, found = false;
    // The walk ends at a text end, where the cursor cannot move any further.
    for (int depth = 0; steps > 0 && !found && StepCursor(dir); --steps) {
        if (!scanning && curLine != startLine) {
            StatusMessage("Scanning for matching paren");
            state.painting = 0;
            scanning = true;
        }
        int c = CharAt(store.Line(curLine) + curPos);
        if (c == open)
            ++depth;
        else if (c == partner && depth-- == 0)
            found = true;
    }
    if (!found) curLine = startLine, curPos = startPos;
    // Nothing was drawn while painting was off, and only the cursor moved: following it is all
    // the view needs.
    state.painting = painting;
    FollowCursor(startLine);
    Report();
    return found ? 1 : 0;
}
