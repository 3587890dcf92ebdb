// Reading a Java project file.
#include "project/JavaProjectReader.h"

#include "platform/os/Files.h"
#include "process/MessageSink.h"
#include "project/JavaProjectFormat.h"
#include "project/ProjectLineReader.h"

using namespace javafile;

namespace {

// Only a space counts as a blank here, not a TAB, and an empty line answers false. That is why
// value() tests for an empty line separately.
bool beginsWithBlank(const std::string& line) {
    return !line.empty() && line[0] == ' ';
}

void toSlashes(std::string& s) {
    for (char& c : s)
        if (c == '\\') c = '/';
}

} // namespace

// Project and input are kept as references and must outlive the reader; the name is copied and
// serves only for warnings.
JavaProjectReader::JavaProjectReader(JavaProject& project, ProjectLineReader& input,
                                     const std::string& name)
    : p(project), in(input), fileName(name) {}

// The chain stops at the first step that fails: fields read before it stay filled, and later ones
// keep what the caller's clearAll() left. Section 11 calls find() and list() directly because it
// holds one list, not a pool followed by the entries in use.
bool JavaProjectReader::read() {
    return value(title1, p.compiler) &&
           lists(title2, p.compilerOptionsPool, endCompilerPool, p.compilerOptions, endCompiler) &&
           value(title3, p.interpreter) &&
           lists(title4, p.interpreterOptionsPool, endInterpPool, p.interpreterOptions,
                 endInterp) &&
           value(title5, p.debugger) &&
           lists(title6, p.debuggerOptionsPool, endDebugPool, p.debuggerOptions, endDebug) &&
           value(title7, p.classPath) && value(title8, p.appletHtml) &&
           value(title9, p.topJavaFile) && value(title10, p.sourceDir) && find(title11) &&
           list(p.javaSourceFiles, endSources, title11) && value(title12, p.classDir);
}

// The whole line must equal the title. Other lines are skipped for good, so a title that is
// missing uses up the input to its end.
bool JavaProjectReader::find(const char* title) {
    while (in.next(line))
        if (line == title) return true;
    return false;
}

// The first line after the title that is neither empty nor begins with a blank.
bool JavaProjectReader::value(const char* title, JavaText& text) {
    if (!find(title)) return false;
    while (in.next(line))
        if (!line.empty() && !beginsWithBlank(line)) {
            text = line;
            return true;
        }
    return false;
}

bool JavaProjectReader::list(StringSlots& slots, const char* endMarker, const char* title) {
    long dropped = 0;
    while (in.next(line)) {
        // The marker is tested before anything is stored, so it never becomes an entry itself.
        if (line == endMarker) {
            if (dropped > 0)
                report("WARNING - " + fileName + ": only the first " +
                       std::to_string(slots.capacity()) + " entries of \"" + title +
                       "\" were read; " + std::to_string(dropped) + " more were left out.");
            return true;
        }
        // A refused entry is only counted and the loop goes on, so that the input stands just past
        // the end marker when the next section is looked for. If append() refuses two lines, the
        // warning says "2 more were left out".
        if (!beginsWithBlank(line) && slots.append(line) < 0) ++dropped;
    }
    return false;
}

// A pool and the entries in use, which follow the pool's end marker without a title.
bool JavaProjectReader::lists(const char* title, StringSlots& pool, const char* endPool,
                              StringSlots& used, const char* endUsed) {
    // Both lists pass the same title, so a warning about the entries in use names the section too.
    return find(title) && list(pool, endPool, title) && list(used, endUsed, title);
}

void JavaProjectReader::report(const std::string& text) {
    if (p.messageWindow) p.messageWindow->AddMessage(text);
}

bool JavaProject::isJavaProjectFile(const std::string& path) {
    plat::FileReader file;
    if (!file.open(path)) return false;
    char buf[maxLine];
    long n = file.read(buf, maxLine);
    if (n <= 0) return false;
    // The buffer has no terminating zero, so the length read must be passed along.
    std::string first(buf, static_cast<size_t>(n));
    // Without a line end, find_first_of() gives npos and substr() keeps all that was read, at most
    // 255 bytes.
    first = first.substr(0, first.find_first_of("\r\n"));
    return first.find("//Java") != std::string::npos;
}

int JavaProject::readJavaProjectText(const char* data, size_t len, const std::string& fileName) {
    clearAll();
    damaged = {};
    ProjectLineReader in(data, len, maxLine);
    bool ok = JavaProjectReader(*this, in, fileName).read();
    // The conversion runs after a failed reading too, since the project then still holds the
    // sections read so far.
    adaptToLinux();
    return ok ? 1 : 0;
}

int JavaProject::readJavaProjectFile(const std::string& path) {
    plat::FileReader file;
    // The file is opened before clearAll(), so a path that cannot be opened leaves the project
    // untouched. A reading that fails later leaves it partly filled.
    if (!file.open(path)) return 0;
    clearAll();
    damaged = {};
    ProjectLineReader in(file, maxLine);
    bool ok = JavaProjectReader(*this, in, path).read();
    adaptToLinux();
    if (!ok) damaged = file.id();
    return ok ? 1 : 0;
}

// Projects written on Windows separate folders with '\' and class path entries with ';', and
// may name "javaw", which Linux does not have.
void JavaProject::adaptToLinux() {
    for (JavaText* t : {&classPath, &appletHtml, &topJavaFile, &sourceDir, &classDir}) {
        std::string s = t->str();
        toSlashes(s);
        *t = s;
    }
    // Taken after the loop above has turned the slashes: "..\lib;classes" is "../lib;classes" by
    // now and ends as "../lib:classes".
    std::string cp = classPath.str();
    for (char& c : cp)
        if (c == ';') c = ':';
    classPath = cp;
    std::string interp = interpreter.str();
    size_t end = interp.find(' ');
    std::string word = interp.substr(0, end);
    // With no separator, npos + 1 wraps to 0 and the whole word is the name. For
    // "C:\jdk\bin\javaw.exe -cp x" the name is "javaw.exe" and the result "java -cp x": the folder
    // goes, the arguments stay.
    std::string name = word.substr(word.find_last_of("\\/") + 1);
    if (name == "javaw" || name == "javaw.exe")
        interpreter = "java" + (end == std::string::npos ? std::string() : interp.substr(end));
    // The entries must be copied out before clearAll() empties the slots they come from.
    std::vector<std::string> names = javaSourceFiles.items();
    javaSourceFiles.clearAll();
    for (std::string& n : names) {
        toSlashes(n);
        javaSourceFiles.append(n);
    }
}
