// The Java project model: reset defaults, sources and the debugger's command.
#include "project/JavaProject.h"

#include "process/MessageSink.h"

// Gives a Java project its defaults, collects its source names and puts together the debugger's
// command line. The constructor goes through reset, so a new object and a reset one start from the
// same values. Options live in pools of offered switches and lists of switches in use; reset fills
// two of the pools and leaves the lists in use empty.
JavaProject::JavaProject() {
    reset(none, 0);
}

void JavaProject::clearAll() {
    for (JavaText* t : {&compiler, &interpreter, &debugger, &classPath, &appletHtml, &topJavaFile,
                        &sourceDir, &classDir})
        t->clear();
    for (StringSlots* l :
         {&compilerOptionsPool, &compilerOptions, &interpreterOptionsPool, &interpreterOptions,
          &debuggerOptionsPool, &debuggerOptions, &javaSourceFiles})
        l->clearAll();
}

// Clearing comes first because append adds to what a list holds; without it a second reset would
// meet the old switches.
void JavaProject::reset(const std::string& topFile, int kind) {
    clearAll();
    damaged = {};
    compiler = "javac";
    interpreter = "java";
    debugger = "jdb";
    classPath = none;
    appletHtml = none;
    topJavaFile = topFile;
    sourceDir = ".";
    classDir = none;
    for (const char* opt :
         {"-g (Full Debugging Info)", "-g:none (No Debugging Info)", "-O (Optimize compiled code)",
          "-nowarn (No warnings)", "-verbose (more messages)", "-deprecation (Deprecated API)"})
        compilerOptionsPool.append(opt);
    interpreterOptionsPool.append("-verbose (more output)");
    // For an applet with topFile "Clock" the page becomes "Clock.html", and appletviewer replaces
    // both java and jdb.
    if (kind == applet) {
        appletHtml = topFile + ".html";
        interpreter = "appletviewer";
        debugger = "appletviewer -debug";
    }
    // A windowed application runs under "java" too: Linux has no separate "javaw".
}

bool JavaProject::addJavaSourceFile(const std::string& path) {
    if (path.empty()) return false;
    size_t cut = path.find_last_of("\\/");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (javaSourceFiles.contains(name)) return false;
    return javaSourceFiles.append(name) >= 0;
}

std::string JavaProject::debuggerCommand() const {
    std::string cmd = debugger.str();
    for (const std::string& opt : debuggerOptions.items())
        cmd += " " + opt;
    return cmd;
}

bool JavaProject::isSet(const JavaText& text) {
    return !text.empty() && !(text == none);
}

void JavaProject::report(const std::string& line) const {
    if (messageWindow) messageWindow->AddMessage(line);
}
