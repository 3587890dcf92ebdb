// The application's text clipboard.
#pragma once
#include <string>

// The text clipboard. The window system's clipboard implements it; zuMemoryClipboard keeps the
// text in the process.
class zuClipboard {
public:
    virtual ~zuClipboard() = default;
    // Puts `text` on the clipboard: existing CRs are dropped and every LF becomes CR LF.
    virtual bool ClipboardSetText(const char* text) = 0;
    // The clipboard's text unchanged (CR LF line ends included); false when it holds none.
    virtual bool ClipboardGetText(std::string& text) = 0;
    virtual bool ClipboardHasText() = 0;
    // The primary selection: the text the user selected last, which a middle click pastes. It
    // takes and gives texts as the clipboard does.
    virtual bool PrimarySetText(const char* text) = 0;
    virtual bool PrimaryGetText(std::string& text) = 0;
    // The same for texts in UTF-8. By default they pass through the Windows-1252 form, where
    // characters the code page lacks become '?'.
    virtual bool ClipboardSetUtf8(const char* text);
    virtual bool ClipboardGetUtf8(std::string& text);
    virtual bool PrimarySetUtf8(const char* text);
    virtual bool PrimaryGetUtf8(std::string& text);
};

// A clipboard held in memory, used when no window system is present.
class zuMemoryClipboard : public zuClipboard {
public:
    bool ClipboardSetText(const char* text) override;
    bool ClipboardGetText(std::string& text) override;
    bool ClipboardHasText() override { return has; }
    bool PrimarySetText(const char* text) override;
    bool PrimaryGetText(std::string& text) override;
    bool ClipboardSetUtf8(const char* text) override;
    bool ClipboardGetUtf8(std::string& text) override;
    bool PrimarySetUtf8(const char* text) override;
    bool PrimaryGetUtf8(std::string& text) override;

private:
    std::string stored, primary; // in UTF-8
    bool has = false, hasPrimary = false;
};

// Converts a text to the clipboard's form: CRs dropped, each LF turned into CR LF.
std::string zuClipboardForm(const char* text);

// The process-wide clipboard: an in-memory one until another is installed.
zuClipboard& zuTheClipboard();
// Installs `clip` (not owned); null restores the in-memory clipboard.
void zuSetClipboard(zuClipboard* clip);
