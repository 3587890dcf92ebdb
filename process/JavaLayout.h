// Where a Java program is compiled and run, worked out from the project and its top file.
#pragma once
#include <string>

struct JavaRunSettings;

// A source that declares a package must be compiled from the root of its package folders and
// run by its full class name; javac finds the other classes of the package under -sourcepath
// only then. The folders here are absolute unless said otherwise.
struct JavaLayout {
    // Where javac runs; the project's relative folders (sourceDir, classDir) are read from here.
    std::string folder;
    // The source as javac is given it, and the -sourcepath it gets. Relative to folder when
    // that is the top file's own folder, as the user wrote them; absolute otherwise, so that the
    // file names in javac's messages still lead to the files from the top file's folder.
    std::string source;
    std::string sourceRoot;
    // The source's own absolute name.
    std::string sourcePath;
    // The package the source declares, or empty.
    std::string packageName;
    // The class java runs: the package, a '.', the file's name without ".java".
    std::string className;
    // Where the top class's .class files go: the class folder a compile cleans first.
    std::string classFolder;
    // Where java runs, so that "." on the class path is the root of the class files.
    std::string runFolder;
};

// file: the top-level Java file (".java" is added when its name holds none), relative to
// workFolder unless absolute.
JavaLayout javaLayoutFor(const JavaRunSettings& project, const std::string& file,
                         const std::string& workFolder);
