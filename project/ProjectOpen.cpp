// Opening a project file of either kind.
#include "project/ProjectOpen.h"

#include "process/MessageSink.h"
#include "project/CppProject.h"
#include "project/CppProjectFormat.h"
#include "project/JavaProject.h"

// The kind test picks the reader, and only an answer of 1 counts as success. Otherwise two lines
// go to the sink, if there is one, and the result is none.
ProjectKind openProjectFile(const std::string& path, CppProject& cpp, JavaProject& java,
                            MessageSink* sink) {
    bool isJava = JavaProject::isJavaProjectFile(path);
    bool ok = isJava ? java.readJavaProjectFile(path) == 1 : cpp.readProjectFile(path) == 1;
    if (ok) return isJava ? ProjectKind::java : ProjectKind::cpp;
    if (sink) {
        sink->AddMessage(cppfile::invalidFile);
        sink->AddMessage("-----");
    }
    return ProjectKind::none;
}
