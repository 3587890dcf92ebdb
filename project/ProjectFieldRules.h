// The checks the project dialogs make on a field before they take it: what the makefile or a
// command line could not hold, and texts over their length.
#pragma once
#include <cstddef>
#include <string>

// What a field or a list entry ends up as.
enum class FieldUse {
    RuleName, // a file named in a makefile rule (target, source, object folder)
    Folder,   // a folder in a switch or a variable, which may name $(HOMEZU) and the like
    Word,     // a program or file named outside the rules (the compiler, a library)
    Flags,    // switches separated by blanks, written into a make variable
    Switch,   // one switch, such as a define
    Line,     // a line or arguments taken as typed (user make lines, tool switches)
};

// How a dialog checks its fields: the dialect of the project and where the texts go, for the
// message ("a makefile", "a command line").
struct FieldRules {
    bool borland = false;
    const char* destination = "a makefile";
    std::size_t limit = 1023; // the most characters a field holds

    // "" when the field called `field` may hold text; else the message that says why not.
    std::string fieldProblem(const std::string& field, const std::string& text, FieldUse use) const;
    // The same for one entry of the list called `list`.
    std::string entryProblem(const std::string& list, const std::string& entry, FieldUse use) const;

private:
    std::string problem(const std::string& subject, const std::string& text, FieldUse use) const;
};
