// The generator of large C sources: a line writer that places the marked token, and the
// makers of comments, declarations, statements and functions that feed it.
//
// Sections: the random source and the vocabulary, the line writer, expressions and
// statements, functions and the file.
#include "bench/c_source_gen.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

namespace {

// ---- The random source and the vocabulary

// A small generator with a fixed seed, so that every run writes the same bytes everywhere.
class Rng {
public:
    // One SplitMix64 step: the state moves on by a fixed amount and a mixed copy of it is
    // returned. A value depends only on how many draws came before it, so adding, dropping or
    // reordering a single draw changes all the text after it.
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive: zero would divide by zero, and a negative n would turn
    // into a huge unsigned divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    // Takes the length from the array's type, so a list can grow without a count to update, but a
    // plain pointer will not compile here.
    template <size_t N> const char* Pick(const char* const (&words)[N]) { return words[Below(N)]; }

private:
    std::uint64_t state = 20240611;
};

// Entries are drawn by index modulo the list's length, so adding, removing or moving a word in any
// of these lists changes the generated bytes. No word may let the marked token or an absent
// pattern arise, alone or joined to others by an underscore or a blank.
const char* const nouns[] = {"buffer", "index",  "length", "value",  "state",  "node",   "entry",
                             "table",  "offset", "limit",  "flags",  "result", "item",   "count",
                             "total",  "cursor", "frame",  "token",  "parser", "stream", "block",
                             "chunk",  "queue",  "list",   "slot",   "page",   "span",   "field",
                             "record", "header", "width",  "depth",  "size",   "key",    "name",
                             "path",   "mode",   "level",  "column", "row",    "range",  "digest"};
const char* const verbs[] = {"read",    "write",  "parse",  "scan", "find",  "insert", "remove",
                             "update",  "check",  "build",  "load", "store", "flush",  "reset",
                             "clear",   "merge",  "split",  "copy", "move",  "emit",   "track",
                             "resolve", "encode", "decode", "hash", "grow",  "trim",   "count"};
// Some of these names need the headers that Preamble includes at the top of the generated text.
const char* const scalarTypes[] = {"int",      "long",   "size_t",  "unsigned",
                                   "uint32_t", "double", "ssize_t", "char"};
const char* const words[] = {
    "the",    "a",     "of",     "each",   "when",    "before", "after", "returns", "value",
    "caller", "must",  "hold",   "lock",   "this",    "table",  "entry", "is",      "not",
    "yet",    "empty", "buffer", "grows",  "by",      "one",    "page",  "at",      "time",
    "so",     "that",  "never",  "reads",  "past",    "end",    "and",   "keeps",   "order",
    "which",  "list",  "holds",  "every",  "node",    "we",     "walk",  "from",    "head",
    "to",     "tail",  "only",   "once",   "because", "slow",   "path",  "fails",   "here",
    "zero",   "means", "no",     "limit",  "in",      "state",  "stays", "valid",   "until",
    "next",   "call",  "frees",  "memory", "written", "bytes",  "count", "it",      "may"};
const char* const binaryOps[] = {" + ", " - ", " * ", " & ", " | ", " << ", " >> ", " / "};
const char* const compareOps[] = {" < ", " > ", " <= ", " >= ", " == ", " != "};

// Builds a string from parts with <<, which (unlike +) evaluates its operands from left to
// right, so that the random choices come in the same order with every compiler.
class Text {
public:
    Text& operator<<(const std::string& part) {
        s += part;
        return *this;
    }
    Text& operator<<(const char* part) {
        s += part;
        return *this;
    }
    Text& operator<<(int n) { return *this << std::to_string(n); }
    // The implicit conversion lets a chain of parts be returned or passed directly where a string
    // is expected.
    operator std::string() const { return s; }

private:
    std::string s;
};

// Grows a noun outwards, each step optional: index, then buffer_index, then read_buffer_index,
// then read_buffer_index7.
std::string Identifier(Rng& r) {
    std::string id = r.Pick(nouns);
    if (r.Chance(70)) id = Text() << r.Pick(nouns) << "_" << id;
    if (r.Chance(20)) id = Text() << r.Pick(verbs) << "_" << id;
    if (r.Chance(15)) id += std::to_string(r.Below(10));
    return id;
}

// Declared early because SourceWriter::MarkedLine uses it ahead of its definition.
std::string Expression(Rng& r, int depth);

std::string FunctionName(Rng& r) {
    return Text() << r.Pick(verbs) << "_" << r.Pick(nouns);
}

// Joins count words, capitalises the first and ends with a full stop. A count below one still
// gives one word.
std::string Sentence(Rng& r, int count) {
    std::string s = r.Pick(words);
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    for (int k = 1; k < count; ++k)
        (s += " ") += r.Pick(words);
    return s + ".";
}

// ---- The line writer

// Where the writer stands: what a line carrying the token must look like there.
enum class Context { top, comment, body, fields };

// Writes lines and counts them. Whenever the next line is one of those due to carry the token
// (every tenth, the fifth first), Line() puts a line with the token that suits the context
// before the caller's line; a caller about to write lines that cannot be split that way calls
// KeepClear first.
class SourceWriter {
public:
    // The file is borrowed: Finish flushes to it, but closing it is left to the caller. The
    // generator is shared with the makers, so marked lines draw from the same sequence as the
    // rest.
    SourceWriter(std::FILE* f, int lines, Rng& r) : file(f), total(lines), rng(r) {}

    bool Full() const { return stats.lines >= total; }
    int Left() const { return total - stats.lines; }
    // The zero-based index of the next line, which equals the number of lines written so far.
    int Next() const { return stats.lines; }

    // Can write two lines, or drop the caller's text. With a total of 5 and 4 lines written, index
    // 4 is due, the marked line fills the file and text is discarded. The text must hold no
    // newline, since Put counts each call as one line.
    void Line(const std::string& text) {
        MarkIfDue();
        if (!Full()) Put(text);
    }
    // Puts the line with the token now when it is due, in the context as it stands.
    void MarkIfDue() {
        if (!Full() && Due(stats.lines)) Put(MarkedLine());
    }
    // Makes sure that none of the next k lines is due, with blank top-level lines.
    void KeepClear(int k) {
        // With k = 2 and 3 lines written, index 4 is in reach: a blank goes to 3, then the marked
        // line to 4 and a blank to 5, which leaves 6 and 7 clear. k must stay below 10, or some
        // line is always due and the loop pads the file to its end.
        while (!Full() && DueWithin(k))
            Line("");
    }
    CSourceStats Finish() {
        // The flush comes first because a short write clears ok, which the next line takes into
        // account.
        Flush();
        stats.ok = stats.ok && stats.lines == total && stats.tokens == MarkedLines(total);
        return stats;
    }

    // Set by the makers as they go. It must change only once the line that opens or closes a
    // construct is out, because Line may put a marked line in front of that line.
    Context context = Context::top;
    std::string indent; // the indentation of the lines at the current depth

private:
    static bool Due(int index) { return index % 10 == 4; }
    bool DueWithin(int k) const {
        for (int j = 0; j < k; ++j)
            if (Due(stats.lines + j)) return true;
        return false;
    }
    std::string MarkedLine();
    void Put(const std::string& text);
    // The buffer is emptied even when the write fails; ok then stays false, so the failure still
    // reaches Finish.
    void Flush() {
        if (std::fwrite(out.data(), 1, out.size(), file) != out.size()) stats.ok = false;
        out.clear();
    }

    std::FILE* file;
    int total;
    Rng& rng;
    std::string out;
    // Here ok starts true, unlike the struct's default, and the checks can only lower it.
    CSourceStats stats{0, 0, 0, true};
};

// Each form holds the token exactly once and is complete on its own line, so it can stand between
// any two lines of its context.
std::string SourceWriter::MarkedLine() {
    const char* t = markedToken;
    switch (context) {
    case Context::top:
        switch (rng.Below(3)) {
        case 0:
            return Text() << "extern unsigned long " << t << "; /* shared by the handlers */";
        case 1:
            return Text() << "/* " << t << " counts the calls made so far. */";
        default:
            return Text() << "#define LIMIT_" << rng.Below(5000) << " (" << t << " / "
                          << 2 + rng.Below(9) << ")";
        }
    // Starts like the other lines of a block comment and does not close it, so the comment runs on
    // around it.
    case Context::comment:
        return Text() << " * Every handler adds its own calls to " << t << " before it returns.";
    case Context::fields:
        return Text() << indent << "unsigned long " << t << "; /* calls so far */";
    case Context::body:
        break;
    }
    Text line;
    line << indent;
    switch (rng.Below(5)) {
    case 0:
        return line << t << " += " << Expression(rng, 1) << ";";
    case 1:
        return line << "if (" << t << " > " << rng.Below(90000) << ") return -1;";
    case 2:
        return line << t << "++; /* " << Sentence(rng, 3 + rng.Below(6)) << " */";
    case 3:
        return line << "ctx->" << rng.Pick(nouns) << "[" << t << " % 64] = " << Identifier(rng)
                    << ";";
    default:
        return line << "log_event(ctx, \"" << rng.Pick(verbs) << "\", " << t << ");";
    }
}

// Counts what the self-check needs: the token's occurrences and any trace of the absent
// patterns, in either case.
void SourceWriter::Put(const std::string& text) {
    for (size_t at = text.find(markedToken); at != std::string::npos;
         at = text.find(markedToken, at + 1))
        ++stats.tokens;
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The three absent patterns all contain these five letters, so one search of the lowered text
    // covers them. The replacement token is looked for as spelled.
    if (lower.find("zqxjv") != std::string::npos || text.find(otherToken) != std::string::npos)
        stats.ok = false;
    out += text;
    out += '\n';
    stats.bytes += static_cast<long long>(text.size()) + 1;
    ++stats.lines;
    // Collects about a mebibyte before each write; Finish writes what remains.
    if (out.size() >= (1u << 20)) Flush();
}

// ---- Expressions and statements

std::string Expression(Rng& r, int depth) {
    // Depth 0 always splits in two, depth 1 splits in four cases of nine, and depth 2 gives only
    // single operands. The recursion therefore ends, with two to four operands from depth 0 and
    // one or two from depth 1.
    int k = depth == 0 ? 5 : r.Below(depth > 1 ? 5 : 9);
    switch (k) {
    case 0:
        return Identifier(r);
    case 1:
        return std::to_string(r.Below(4096));
    case 2:
        return Text() << Identifier(r) << "->" << r.Pick(nouns);
    case 3:
        return Text() << Identifier(r) << "[" << Identifier(r) << "]";
    case 4:
        return Text() << FunctionName(r) << "(ctx, " << Identifier(r) << ", " << Identifier(r)
                      << ")";
    default:
        return Text() << Expression(r, depth + 1) << r.Pick(binaryOps) << Expression(r, depth + 1);
    }
}

// Gives the bare condition; the callers write the parentheses around it.
std::string Condition(Rng& r) {
    switch (r.Below(5)) {
    case 0:
        return Text() << Identifier(r) << " == NULL";
    case 1:
        return Text() << "!" << FunctionName(r) << "(ctx)";
    case 2:
        // The number is printed in decimal, 10 to 89, so there are always two digits that are also
        // valid hexadecimal: 15 is written as 0x15.
        return Text() << "(" << Identifier(r) << " & 0x" << 10 + r.Below(80) << ") != 0";
    case 3:
        return Text() << Identifier(r) << r.Pick(compareOps) << Expression(r, 2) << " && "
                      << Identifier(r) << " != 0";
    default:
        return Text() << Identifier(r) << r.Pick(compareOps) << Expression(r, 1);
    }
}

// Gives one line without indentation. The first two cases share a form, so plain declarations come
// up twice as often as any other kind.
std::string Statement(Rng& r) {
    Text s;
    switch (r.Below(11)) {
    case 0:
    case 1:
        return s << r.Pick(scalarTypes) << " " << Identifier(r) << " = " << Expression(r, 0) << ";";
    case 2:
        return s << "struct " << r.Pick(nouns) << " *" << Identifier(r) << " = " << FunctionName(r)
                 << "(ctx, " << Identifier(r) << ");";
    case 3:
        return s << Identifier(r) << "->" << r.Pick(nouns) << " = " << Expression(r, 0) << ";";
    case 4:
        return s << Identifier(r) << " += " << Expression(r, 0) << ";";
    case 5:
        return s << "ctx->" << r.Pick(nouns) << " = " << Expression(r, 0) << ";";
    case 6:
        return s << FunctionName(r) << "(ctx, " << Expression(r, 1) << ", " << Identifier(r)
                 << ");";
    case 7:
        // The doubled backslash puts an escape sequence into the generated literal, not a real
        // line break, which would upset the line count.
        return s << "log_message(ctx, \"" << r.Pick(verbs) << " " << r.Pick(nouns)
                 << ": %d of %d\\n\", " << Identifier(r) << ", " << Identifier(r) << ");";
    case 8:
        return s << "/* " << Sentence(r, 8 + r.Below(12)) << " */";
    case 9:
        return s << "// " << Sentence(r, 7 + r.Below(12));
    default:
        return s << "if (" << Condition(r) << ") " << Identifier(r) << " = " << Expression(r, 1)
                 << ";";
    }
}

// ---- Functions and the file

// How a function indents: tabs, four or two blanks, or blanks with a tab for every eight.
std::string IndentFor(int style, int depth) {
    switch (style) {
    case 0:
        return std::string(static_cast<size_t>(depth), '\t');
    case 1:
        return std::string(static_cast<size_t>(4 * depth), ' ');
    case 2:
        return std::string(static_cast<size_t>(2 * depth), ' ');
    default:
        // A level is four columns wide when tabs are eight: depth 3 gives one tab and four blanks,
        // twelve columns.
        return std::string(static_cast<size_t>(depth / 2), '\t') + (depth % 2 ? "    " : "");
    }
}

// Writes whole constructs through the shared writer, keeping its context and indent in step with
// the nesting so that marked lines fit in. Function and Struct leave both as they are at top
// level.
class FunctionMaker {
public:
    FunctionMaker(SourceWriter& writer, Rng& r) : w(writer), rng(r) {}
    void Function(int end);
    void Struct();
    void Comment();

private:
    void Body(int depth, int end);
    void Block(int depth, int end);
    // Sets the writer's indent instead of returning a string, so that marked lines get the same
    // indentation.
    void SetDepth(int depth) { w.indent = IndentFor(style, depth); }

    SourceWriter& w;
    Rng& rng;
    int style = 0;
    // Shared by functions and structs, and raised for each, so no two of their names end in the
    // same number.
    int serial = 0;
};

void FunctionMaker::Comment() {
    Context outer = w.context;
    if (rng.Chance(30)) {
        w.Line(Text() << w.indent << "// " << Sentence(rng, 5 + rng.Below(9)));
        return;
    }
    w.Line("/*");
    // Switched after the opening mark is written, so a marked line due before that mark still
    // suits the outer context.
    w.context = Context::comment;
    for (int k = 1 + rng.Below(4); k > 0; --k)
        w.Line(Text() << " * " << Sentence(rng, 10 + rng.Below(12)));
    w.Line(" */");
    // Restored only after the closing mark, because a marked line put before that mark is still
    // inside the comment.
    w.context = outer;
}

// end is the index just past the closing brace the function aims for. Marked lines can push the
// real end a little further.
void FunctionMaker::Function(int end) {
    style = rng.Below(4);
    std::string name = Text() << FunctionName(rng) << "_" << ++serial;
    w.Line("");
    Comment();
    std::string params = Text() << "struct context *ctx, const char *" << Identifier(rng)
                                << ", size_t " << Identifier(rng);
    bool braceAlone = rng.Chance(70);
    // The context is still top level here. Without this, a marked line could fall between the
    // function's head and a brace on its own line.
    w.KeepClear(braceAlone ? 2 : 1);
    w.Line(Text() << "static int " << name << "(" << params << ")" << (braceAlone ? "" : " {"));
    if (braceAlone) w.Line("{");
    w.context = Context::body;
    SetDepth(1);
    // Leaves two lines for the return and the closing brace.
    Body(1, end - 2);
    w.Line(Text() << w.indent << "return " << Expression(rng, 1) << ";");
    w.Line("}");
    // Reset after the brace is out, since a marked line put before it still belongs to the body.
    w.context = Context::top;
    w.indent.clear();
}

void FunctionMaker::Body(int depth, int end) {
    while (!w.Full() && w.Next() < end) {
        int room = end - w.Next();
        // A nested block aims to end before this body does: with room 7 it gets 3 to 6 lines. The
        // depth limit bounds the recursion, and the room test keeps the range given to Below
        // positive.
        if (depth < 5 && room > 6 && rng.Chance(14))
            Block(depth, w.Next() + 3 + rng.Below(std::min(room - 3, 14)));
        else if (rng.Chance(2))
            w.Line("");
        else
            w.Line(Text() << w.indent << Statement(rng));
    }
}

// As in Function, end is the index just past the closing brace. The caller's indentation is back
// in place on return.
void FunctionMaker::Block(int depth, int end) {
    const char* openers[] = {"if (", "while (", "for (i = 0; i < "};
    int kind = rng.Below(3);
    std::string head = kind == 2 ? Text() << openers[2] << Identifier(rng) << "; i++"
                                 : Text() << openers[kind] << Condition(rng);
    w.Line(Text() << w.indent << head << ") {");
    SetDepth(depth + 1);
    bool withElse = kind == 0 && end - w.Next() > 4 && rng.Chance(30);
    Body(depth + 1, withElse ? (w.Next() + end) / 2 : end - 1);
    if (withElse) {
        // Done before the indentation drops back, so that a due marked line is indented like the
        // branch it closes.
        w.MarkIfDue();
        SetDepth(depth);
        w.Line(Text() << w.indent << "} else {");
        SetDepth(depth + 1);
        Body(depth + 1, end - 1);
    }
    w.MarkIfDue();
    SetDepth(depth);
    w.Line(Text() << w.indent << "}");
}

void FunctionMaker::Struct() {
    style = 0;
    w.Line("");
    // A marked line that is due now goes out before the head, followed by a blank line.
    w.KeepClear(1);
    w.Line(Text() << "struct " << rng.Pick(nouns) << "_" << ++serial << " {");
    w.context = Context::fields;
    SetDepth(1);
    for (int k = 2 + rng.Below(6); k > 0; --k)
        w.Line(Text() << w.indent << rng.Pick(scalarTypes) << " " << Identifier(rng) << ";");
    // The context is still fields, so a marked line due here becomes one more member.
    w.Line("};");
    w.context = Context::top;
    w.indent.clear();
}

void Preamble(SourceWriter& w) {
    const char* heads[] = {"/* A generated source of many small functions. */",
                           "#include <stddef.h>",
                           "#include <stdint.h>",
                           "#include <sys/types.h>",
                           "",
                           "struct context;",
                           "int log_message(struct context *ctx, const char *format, ...);",
                           "int log_event(struct context *ctx, const char *what, long n);"};
    // The fifth head falls on index 4, which is due, so a marked line precedes it and the preamble
    // takes nine lines. A smaller total cuts it short.
    for (const char* h : heads)
        w.Line(h);
}

} // namespace

int MarkedLines(int lines) {
    // Each full ten lines hold one marked line, and a remainder of five or more adds another: 24
    // lines give 2, 25 give 3.
    return lines <= 0 ? 0 : lines / 10 + (lines % 10 > 4 ? 1 : 0);
}

CSourceStats WriteCSource(const std::string& path, int lines) {
    // Binary mode keeps line ends as single bytes on every platform, so the byte count matches the
    // file.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return {};
    Rng rng;
    // A count of zero or less gives an empty file, and ok still ends true.
    SourceWriter w(f, std::max(lines, 0), rng);
    FunctionMaker maker(w, rng);
    Preamble(w);
    while (!w.Full()) {
        // The last stretch is filled with blank lines, and marked lines where due. A construct
        // begun too near the end would lose its closing lines, as Line drops text once the file is
        // full.
        if (w.Left() < 40)
            w.Line("");
        else if (rng.Chance(8))
            maker.Struct();
        else if (rng.Chance(5))
            maker.Comment();
        else
            maker.Function(w.Next() + std::min(w.Left() - 10, 12 + rng.Below(70)));
    }
    CSourceStats stats = w.Finish();
    // The C library may still hold data after the last write, so a failure can show up only on
    // closing.
    if (std::fclose(f) != 0) stats.ok = false;
    return stats;
}

} // namespace bench
