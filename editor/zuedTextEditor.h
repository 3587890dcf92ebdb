// The IDE's editor: the text engine with source file load and save and their backups.
#pragma once
#include <string>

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

class zuedTextEditor : public zuTextEditor {
public:
    explicit zuedTextEditor(zuTextEdParent* parent = nullptr) : zuTextEditor(parent) {}

    static const zuedSourcePrefs& SourcePrefs() { return prefs; }
    static void SetSourcePrefs(const zuedSourcePrefs& p) { prefs = p; }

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
    void RotateBackup();

    static zuedSourcePrefs prefs;
    static int clickCount; // presses on the cursor's own position, shared by every editor
    char nulStandIn = 0;
    long long splitLines = 0;
    plat::FileId viewOnlyFile; // the file a text in view mode came from
};
