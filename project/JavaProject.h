// The Java project: top-level class, tools and their switches, class path, folders, sources.
#pragma once
#include <string>

#include "platform/os/Files.h"
#include "project/FixedText.h"
#include "project/StringSlots.h"

class MessageSink;

// A text field of a Java project: at most 255 characters.
using JavaText = FixedText<256>;

// One object lives for the whole run, next to the C/C++ project; at most one project of either
// kind is open. The model holds no process or timer: the Java runner owns those and reads the
// fields below.
class JavaProject {
public:
    // The new-project choices (menu command ids); any other value is a console application.
    enum Kind { applet = 128, windowedApplication = 129, consoleApplication = 130 };
    static constexpr int listCapacity = 128;
    // The marker for a text that is not set, written in place of an empty text.
    static constexpr const char* none = "<none>";

    JavaProject();

    // Empties every field, then sets the defaults for a project of that kind whose top-level
    // Java file is topFile.
    void reset(const std::string& topFile, int kind);
    // Stores the file-name part of path. False for an empty path, a name already present or a
    // full list.
    bool addJavaSourceFile(const std::string& path);
    // The debugger followed by a blank and each debugger option in use.
    std::string debuggerCommand() const;
    // A text is set when it is neither empty nor "<none>".
    static bool isSet(const JavaText& text);

    // Whether the first line of the file (up to 255 characters) contains "//Java".
    static bool isJavaProjectFile(const std::string& path);
    // Fills the project from the file. 0 when it cannot be opened (nothing changes) or is
    // damaged: a section or end marker missing, a line over 255 characters, a NUL byte. What was
    // read before the damage stays, and the damaged file is never written back. Otherwise 1.
    int readJavaProjectFile(const std::string& path);
    // The same over the bytes of a file already in memory; fileName is used in messages.
    int readJavaProjectText(const char* data, size_t len, const std::string& fileName);
    // Writes the whole file, replacing the old one only once the new one is complete; the name
    // is nameForWriting(path). 1 when written; 0, with "ERROR - cannot write <file>: <reason>"
    // in the message window, when not. With resetAfter the project is then reset to
    // ("<none>", 0) in either case (closing a project).
    int writeJavaProjectFile(const std::string& path, bool resetAfter);
    // The text that writeJavaProjectFile writes.
    std::string fileText() const;
    // The name a project file is written under: ".tpj" is added when the last component of the
    // path holds no '.'. The IDE keeps this name as the project's.
    static std::string nameForWriting(const std::string& path);

    JavaText compiler;
    StringSlots compilerOptionsPool{listCapacity};
    StringSlots compilerOptions{listCapacity};
    JavaText interpreter;
    StringSlots interpreterOptionsPool{listCapacity};
    StringSlots interpreterOptions{listCapacity};
    JavaText debugger;
    StringSlots debuggerOptionsPool{listCapacity};
    StringSlots debuggerOptions{listCapacity};
    JavaText classPath;  // "<none>" = not set; ':' between entries
    JavaText appletHtml; // "<none>" = not an applet
    JavaText topJavaFile;
    JavaText sourceDir; // "." = the top file's folder
    StringSlots javaSourceFiles{listCapacity};
    JavaText classDir; // "<none>" = next to the sources

    // Where progress and errors are reported; may be null.
    MessageSink* messageWindow = nullptr;

private:
    void clearAll();
    void report(const std::string& line) const;
    void adaptToLinux();

    // The file that a damaged read came from: writing over it is refused, so that closing the
    // project never replaces the user's file with what could be made of it.
    plat::FileId damaged;
};
