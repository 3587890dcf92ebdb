// The IDE's editor: the text engine with source file load and save and their backups, language
// detection, syntax colouring and printing.
#pragma once
#include <string>

#include "platform/os/BackupCopy.h"
#include "platform/os/Files.h"
#include "zu/textedit/zuTextEditor.h"

namespace plat {
class AtomicFile;
class FileReader;
} // namespace plat

// The preferences that loading and saving read at the moment of use. The application fills
// them from its preferences file; these are the defaults of that file.
struct zuedSourcePrefs {
    int makeBackup = 0; // 1: a file read leaves a ".bk0" copy that the first save makes ".bak"
    int eolType = 1;    // 1 native (LF), 2 LF only, 3 CR LF
};

// The preferences that language detection and colouring read at the moment of use.
struct zuedLanguagePrefs {
    int autoIndent = 0;  // 1: source files of C/C++, Java, Perl and Fortran auto-indent
    int colorScheme = 0; // 0 "Standard" .. 5 "Pale Green"
};

class zuWinPrinter;

class zuedTextEditor : public zuTextEditor {
public:
    explicit zuedTextEditor(zuTextEdParent* parent = nullptr) : zuTextEditor(parent) {}

    static const zuedSourcePrefs& SourcePrefs() { return prefs; }
    static void SetSourcePrefs(const zuedSourcePrefs& p) { prefs = p; }
    static const zuedLanguagePrefs& LanguagePrefs() { return languagePrefs; }
    static void SetLanguagePrefs(const zuedLanguagePrefs& p) { languagePrefs = p; }

    // Appends the string's characters as a line (several when it is long). 0 on failure.
    virtual int AddLineString(const std::string& text) { return AddLine(text.c_str()); }
    // Replaces the text with the file's lines and shows line 1 (drawn when paint is set).
    // 1 when the file was read, even partly; 0 when path is empty or names no regular file
    // that can be opened, and the text is then unchanged.
    int ReadSourceFile(const char* path, int paint);
    // Saves the text to path, replacing the file only once the whole text is safely on disk.
    // 1 when saved (changeCount is then 0); 0 when anything failed, with the file as it was.
    int WriteSourceFile(const char* path);
    // Deletes the ".bk0" copy of the last file read, when there is one.
    void DropBackup();

    // A press of button 1 on the cursor's own cell highlights the word, then the expression,
    // then the line, then the word again; a press elsewhere starts over.
    void MouseDown(int row, int col, int button) override;

    // Lines inserted and deleted move the file's breakpoints with their text.
    void AdjustMarks(int line, int delta) override;
    int InsertCharAt(int ch, int* pos, int* line) override;
    int DeleteCharAt(int pos, int line) override;
    int InsertLine(const char* text, int before, int saveUndo) override;
    int DeleteLineRange(int first, int last) override;

    // ---- Language and colouring (zuedLanguage.cpp)
    // Sets fileType from the path's extension, autoIndent by the language and the AutoIndent
    // preference, readOnly from the argument (a text in view mode stays read-only), and keeps
    // the path for the breakpoint and current-line marks. Called on every open and Save As.
    void DetectFileType(const char* path, int readOnly);
    // Takes the ColorScheme preference (outside 0-5: 0) as this editor's scheme, sets the
    // view's background to its colour and draws the view again in its colours.
    virtual void ApplyColorScheme();
    // Colours the display line by the language, the highlight, a breakpoint and the
    // debugger's current line, and draws it from firstVisible on.
    void PaintLine(const char* text, int firstVisible, int hiBegin, int hiEnd, int line) override;
    int ColorScheme() const { return colorScheme; }
    const std::string& SourcePath() const { return sourcePath; }

    // ---- Printing (zuedPrint.cpp)
    // Asks for a printer with the print dialog (a beep when cancelled) and prints the text.
    void PrintText(const char* title);
    // Prints the text on a printer already chosen: an 8-point fixed font, a bold header with
    // the title, date, time and page number on every page. Returns the pages printed, 0 when
    // the document could not be started.
    int PrintTextOn(zuWinPrinter& printer, const char* title);

    // The file read whose ".bk0" copy the next save turns into ".bak"; empty when none.
    std::string pendingBackup;
    // 1 when the last read did not give the whole file (a read error, or a text too big for
    // the store), or gave NUL bytes that saving could not keep. The text is then shown in
    // view mode and never saved over the file it came from.
    int viewOnly = 0;
    // The control character that stands for the file's NUL bytes, which the store cannot
    // hold; saving writes it back as NUL. 0 when the file held none.
    char NulStandIn() const { return nulStandIn; }
    // How many lines of the last file read were longer than maxLine and split into pieces.
    long long SplitLines() const { return splitLines; }

private:
    enum class LoadEnd { whole, readError, storeFull, nulFound };
    struct LoadCounts {
        long long splitLines = 0;
        long long nulBytes = 0;
    };
    void MakeBackup(const char* path);
    LoadEnd LoadLines(plat::FileReader& file, char standIn, LoadCounts& counts);
    LoadEnd LoadText(plat::FileReader& file, LoadCounts& counts);
    void TellAboutLoad(LoadEnd end, const LoadCounts& counts);
    bool WriteLines(plat::AtomicFile& out);
    bool StampsDates(int n);
    void FinishBackup();
    void FlushBackup();
    void RotateBackup();

    static zuedSourcePrefs prefs;
    static zuedLanguagePrefs languagePrefs;
    int colorScheme = 0;
    std::string sourcePath; // the file this text is shown as, for the debugger's marks
    // While set, the line AdjustMarks is told is the first one whose text moved or went rather
    // than the line before the change (InsertLine, DeleteLineRange, a break at a line's start,
    // an empty line joined to the next).
    bool marksNameFirstLine = false;
    static int clickCount; // presses on the cursor's own position, shared by every editor
    char nulStandIn = 0;
    long long splitLines = 0;
    plat::FileId viewOnlyFile;      // the file a text in view mode came from
    plat::BackgroundCopy backupJob; // the ".bk0" copy being made while a file is read
};
