// The fields of the Java project that compiling and running Java read.
#pragma once
#include <string>
#include <vector>

// The same names as the Java project's fields. A text that is empty or "<none>" is not set.
struct JavaRunSettings {
    std::string compiler = "javac";
    std::vector<std::string> compilerOptions;
    std::string interpreter = "java";
    std::vector<std::string> interpreterOptions;
    std::string classPath;  // entries separated by ':' (or ';' as Windows writes them)
    std::string appletHtml; // the page that runs an applet
    std::string topJavaFile;
    std::string sourceDir; // "." = the top file's folder
    std::string classDir;  // where javac puts the class files

    static bool isSet(const std::string& text) { return !text.empty() && text != "<none>"; }
    // A source folder other than the top file's own.
    bool sourceDirSet() const { return isSet(sourceDir) && sourceDir != "." && sourceDir != "./"; }
    bool classDirSet() const { return isSet(classDir); }
};

// Copies the fields from a Java project object (any type with these members: texts with
// str(), lists with items()). A template, so that this folder needs no header of the project
// folder, which itself runs programs through this one.
template <class Project> JavaRunSettings javaRunSettingsOf(const Project& p) {
    JavaRunSettings s;
    s.compiler = p.compiler.str();
    s.compilerOptions = p.compilerOptions.items();
    s.interpreter = p.interpreter.str();
    s.interpreterOptions = p.interpreterOptions.items();
    s.classPath = p.classPath.str();
    s.appletHtml = p.appletHtml.str();
    s.topJavaFile = p.topJavaFile.str();
    s.sourceDir = p.sourceDir.str();
    s.classDir = p.classDir.str();
    return s;
}
