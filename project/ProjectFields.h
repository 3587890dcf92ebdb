// The fields of a project editor as tables: which dialog item edits which member of the project,
// and how each is checked before OK is taken.
#pragma once
#include <string>

#include "project/FixedText.h"
#include "project/ProjectFieldRules.h"
#include "project/StringSlots.h"

// A text field: the item, the project's member it edits, its name in messages, the tab of its
// page, what it becomes, whether it may be empty, and whether it goes on a command line rather
// than into the makefile.
template <class Project, class Text> struct ProjectTextField {
    int id;
    Text Project::*field;
    const char* name;
    int tab;
    FieldUse use;
    bool required = false;
    bool commandLine = false;
};

// A list: the item, the project's list, its name in messages, the tab of its page, what its
// entries become, and whether an entry may carry the '=' that marks a source as ours.
template <class Project> struct ProjectListField {
    int id;
    StringSlots Project::*list;
    const char* name;
    int tab;
    FieldUse use;
    bool marked = false;
};

inline std::string fieldText(const std::string& text) {
    return text;
}
template <size_t N> std::string fieldText(const FixedText<N>& text) {
    return text.str();
}

// Whether the two projects hold the same values in every field of the tables.
template <class Project, class Texts, class Lists>
bool sameFields(const Project& a, const Project& b, const Texts& texts, const Lists& lists) {
    for (const auto& f : texts)
        if (!(a.*f.field == b.*f.field)) return false;
    for (const auto& f : lists)
        if (!(a.*f.list == b.*f.list)) return false;
    return true;
}

// Copies every field of the tables from one project into the other.
template <class Project, class Texts, class Lists>
void takeFields(const Project& from, Project& to, const Texts& texts, const Lists& lists) {
    for (const auto& f : texts)
        to.*f.field = from.*f.field;
    for (const auto& f : lists)
        to.*f.list = from.*f.list;
}
