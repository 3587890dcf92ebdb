// The standard dialogs: notice, one-line reply, yes/no/cancel, file names and fonts.
#pragma once
#include <string>
#include <vector>

#include "platform/commdlg/FontDialog.h"
#include "zu/dialog/zuDialog.h"

// A modal notice with an OK button. Esc does nothing.
class zuNoticeDialog : public zuModalDialog {
public:
    static const CommandObject table[];
    explicit zuNoticeDialog(plat::Window parent = {}, const char* title = "Notice");
    void Notice(const char* message);
    // Builds the items for this message without showing them (the dialog is sized for it).
    void Prepare(const char* message);
};

// Asks for one line of text.
class zuReplyDialog : public zuModalDialog {
public:
    static const CommandObject table[];
    explicit zuReplyDialog(plat::Window parent = {}, const char* title = "Reply");
    // Returns 32152 with the answer in `answer` (never cut: the field takes at most max - 1
    // characters) or 32150 with `answer` emptied.
    int Reply(const char* message, char* answer, int max, const char* defaultAnswer);
    void Prepare(const char* message, const char* defaultAnswer, int max);
    void HandleCommand(int id, int value, int kind) override;

private:
    int limit = 0; // characters the answer may hold
};

// Asks yes, no or cancel.
class zuYNReplyDialog : public zuModalDialog {
public:
    static const CommandObject table[];
    explicit zuYNReplyDialog(plat::Window parent = {}, const char* title = "Pick?");
    // 1 for Yes, 0 for No, -1 for Cancel, Esc and the close box.
    int AskYesNo(const char* message);
    void Prepare(const char* message);
    void HandleCommand(int id, int value, int kind) override;
    void Shown() override;
};

// The system's open and save dialogs.
class zuFileDialog {
public:
    explicit zuFileDialog(plat::Window owner = {}) : owner(owner) {}
    // 1 with the chosen path; 0 when cancelled or when the path would not fit in max - 1
    // characters (the buffer then keeps what it held).
    int OpenFile(const char* title, char* path, int max, const char** filters, int* filterIndex);
    // As OpenFile; with directoryOnly the answer is the folder of the chosen name. On cancel
    // the path is emptied.
    int SaveFile(const char* title, char* path, int max, const char** filters, int* filterIndex,
                 int directoryOnly, const char* initialDir);
    // The filter patterns as entries, each its own description, while the filter text stays
    // below 256 characters; one default entry for a null or empty list.
    static std::vector<std::string> FilterPatterns(const char** filters);
    // The folder of a path: the text before its last '/', "/" for a name at the root, "" for
    // a bare name.
    static std::string DirectoryOf(const std::string& path);

private:
    plat::Window owner;
};

class zuFont;

class zuFontDialog {
public:
    explicit zuFontDialog(plat::Window owner = {}) : owner(owner) {}
    // 1 with the font set to the choice: its description (family 7), size, style, weight,
    // underline and colour; 0 when cancelled, the font unchanged.
    int SelectFont(zuFont& font, const char* title, int fixedOnly);
    // The description the dialog starts from for a font.
    static plat::FontDescription Initial(const zuFont& font);
    // The chosen description given to a font.
    static void TakeChoice(const plat::FontDescription& choice, zuFont& font);

private:
    plat::Window owner;
};

// The standard colours' names for menus and lists, in list order (16 names).
extern const char* const zuStandardColorNames[16];
