// Opening a project file of either kind, as the open-project command does.
#pragma once
#include <string>

class CppProject;
class JavaProject;
class MessageSink;

enum class ProjectKind { none, cpp, java };

// Tells the kinds apart by the first line ("//Java" marks a Java project) and reads the file
// into the matching project. Reading runs no program and writes no file: a missing or stale
// makefile is made only on an explicit Save, Rebuild Makefile or Make. A file that cannot be
// read or is not valid answers none, after "ERROR - Invalid Tavo Project file." and "-----"
// in the message window.
ProjectKind openProjectFile(const std::string& path, CppProject& cpp, JavaProject& java,
                            MessageSink* sink);
