// The field checks of the project dialogs, with the makefile writer's own rules for names.
#include "project/ProjectFieldRules.h"

#include "project/MakefileNames.h"

namespace {

// What in switches stops make from taking them as typed: a line break would end the variable,
// and a '#' starts a comment that silently drops the rest.
std::string switchesReason(const std::string& text, bool oneWord) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return "a control character";
        if (c == '#') return "a '#'";
        if (oneWord && c == ' ') return "a blank";
    }
    return "";
}

std::string lineReason(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return "a control character";
    return "";
}

} // namespace

std::string FieldRules::problem(const std::string& subject, const std::string& text,
                                FieldUse use) const {
    if (text.size() > limit)
        return subject + " holds " + std::to_string(text.size()) +
               " characters; it takes at most " + std::to_string(limit) + ".";
    std::string reason;
    switch (use) {
    case FieldUse::RuleName:
    case FieldUse::Folder:
    case FieldUse::Word:
        reason = makenames::badNameReason(
            text,
            makenames::writerRules(borland, use == FieldUse::RuleName, use == FieldUse::Folder));
        break;
    case FieldUse::Flags:
    case FieldUse::Switch:
        reason = switchesReason(text, use == FieldUse::Switch);
        break;
    case FieldUse::Line:
        reason = lineReason(text);
        break;
    }
    if (reason.empty()) return "";
    return subject + " holds " + reason + ", which " + destination + " cannot take.";
}

std::string FieldRules::fieldProblem(const std::string& field, const std::string& text,
                                     FieldUse use) const {
    return problem("The field \"" + field + "\"", text, use);
}

std::string FieldRules::entryProblem(const std::string& list, const std::string& entry,
                                     FieldUse use) const {
    return problem("The entry \"" + entry + "\" of \"" + list + "\"", entry, use);
}
