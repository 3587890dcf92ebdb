// The Borland make dialect: BCC32 compiles, ILINK32 links and TLIB archives through inline
// response files, and make finds the header dependencies by itself.
#include "project/MakefileWriter.h"

#include "project/MakefileNames.h"

using namespace makenames;

void MakefileWriter::borlandDefines() {
    for (const char* line :
         {".AUTODEPEND", "", "# Borland C++ tools", "IMPLIB\t= $(BCCROOT)\\bin\\Implib",
          "ILINK32\t= $(BCCROOT)\\bin\\ILink32", "TLIB\t= $(BCCROOT)\\bin\\TLib",
          "BRC32\t= $(BCCROOT)\\bin\\Brc32", "TASM32\t= $(BCCROOT)\\bin\\Tasm32"})
        put(line);
    put("CC  \t= $(BCCROOT)\\bin\\" + p.compilerName);
    put("");
    // The tool lines above use BCCROOT before it is defined here, which relies on make expanding a
    // macro when it is used.
    put(ccPath.empty() ? "BCCROOT\t= C:\\borland\\bcc55"
                       : "BCCROOT\t= " + quoteIfBlank(toBackslashes(ccPath)));
    put("");
}

void MakefileWriter::borlandLibraryRule() {
    put("$(Bin)\\" + p.targetFile + " : $(EXOBJS)");
    // The old archive is deleted and built anew, so objects of sources since removed from the
    // project do not stay in it. In this dialect $< is the target.
    put("  rm -f $<");
    put("  $(TLIB) $< @&&|");
    const std::vector<std::string>& sources = p.sourceFiles.items();
    // Each line but the last ends in " &", which continues the TLIB command: a.obj and b.obj give
    // " +$(oDir)\a.obj &" and then " +$(oDir)\b.obj ".
    for (size_t i = 0; i < sources.size(); ++i)
        put(" +$(oDir)\\" + objectNameFor(sources[i], ".obj", true) +
            (i + 1 < sources.size() ? " &" : " "));
    put("|");
    put("");
}

void MakefileWriter::borlandProgramRule() {
    put("$(Bin)\\" + p.targetFile + " : $(EXOBJS)");
    put("  $(ILINK32) @&&|");
    put(" $(LD_FLAGS) $(libDirs) +");
    // The start-up object first, then every object but the resources, joined by " +".
    std::string objects = "$(BCC32STARTUP)";
    for (const std::string& src : p.sourceFiles.items()) {
        std::string object = objectNameFor(src, ".obj", true);
        // Resources are left out here because the linker takes them in a field of their own,
        // written last from resources.
        if (object.find(".res") == std::string::npos) objects += " +\n$(oDir)\\" + object;
    }
    put(objects);
    put("$<,$*");
    const std::vector<std::string>& libs = p.libraryFiles.items();
    for (size_t i = 0; i < libs.size(); ++i) {
        bool named =
            libs[i].find(".lib") != std::string::npos || libs[i].find(".LIB") != std::string::npos;
        // "user32" becomes "user32.lib", while "user32.lib" stays. The " +" joins the names into
        // one linker field.
        put(libs[i] + (named ? "" : ".lib") + (i + 1 < libs.size() ? " +" : ""));
    }
    // The linker tells its fields apart by position, so an empty library list still needs its
    // line; without it the definition file would be read as a library.
    if (libs.empty()) put("");
    put("$(BCC32DEF)");
    put(resources);
    put("");
    put("|");
}

void MakefileWriter::borlandLinkRule() {
    if (isLibraryTarget(p.targetFile))
        borlandLibraryRule();
    else
        borlandProgramRule();
}

void MakefileWriter::borlandSourceRules() {
    for (const std::string& src : p.sourceFiles.items()) {
        // The leading equals signs are dropped for the file name, while objectNameFor and
        // isResource get the entry as listed. Headers are not named, as .AUTODEPEND leaves them to
        // make.
        std::string name = skipLeadingEquals(src);
        put("$(oDir)\\" + objectNameFor(src, ".obj", true) + " : " + name);
        if (isResource(src))
            put("  $(BRC32) -r $(incDirs) -fo$@ " + name);
        else
            put("  $(CC) -c $(C_FLAGS) $(incDirs) -o$@ " + name);
        put("");
    }
}
