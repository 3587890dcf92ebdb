// The clipboard of the window system, behind the library's clipboard interface.
#pragma once
#include "zu/app/zuClipboard.h"

// Text goes out with CR LF line ends turned into plain LF lines for other programs and comes
// back with CR LF line ends; the display backend converts the character set. A paste that the
// program holding the clipboard did not send in time is given up with a warning.
class zuPlatformClipboard : public zuClipboard {
public:
    bool ClipboardSetText(const char* text) override;
    bool ClipboardGetText(std::string& text) override;
    bool ClipboardHasText() override;
    bool PrimarySetText(const char* text) override;
    bool PrimaryGetText(std::string& text) override;
    bool ClipboardSetUtf8(const char* text) override;
    bool ClipboardGetUtf8(std::string& text) override;
    bool PrimarySetUtf8(const char* text) override;
    bool PrimaryGetUtf8(std::string& text) override;

private:
    // A paste's answer: the text on 1, a warning when the holder did not send it in time.
    static bool Pasted(int result, std::string& got, std::string& text);
};
