// The languages a source file can be in, told by the extensions its path holds.
#pragma once

// Language codes of an editor's fileType.
enum zuedLanguage {
    zuedPlainText = 0,
    zuedCpp = 1,
    zuedHtml = 2,
    zuedJava = 3,
    zuedTeX = 4,
    zuedMessages = 5,        // the message window, gcc and Java message form
    zuedBorlandMessages = 6, // the message window, Borland message form
    zuedPerl = 8,
    zuedFortran = 9,
};

// The language of a path: the last of the lists C/C++, HTML, Java, Perl, Fortran, TeX (in that
// order) with an extension found anywhere in the path; plain text when none is.
int zuedFileTypeOfPath(const char* path);
// Whether a language follows the AutoIndent preference (the others never auto-indent).
bool zuedLanguageAutoIndents(int fileType);
