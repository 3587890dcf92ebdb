// Where build and run output goes, and how the build half tells the user something.
#pragma once
#include <string>

// The console window implements it; tests record what arrives. Build, project and process code
// report to the user only through this.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Appends one line to the message window.
    virtual void AddMessage(const std::string& line) = 0;
    virtual void ClearMessages() {}
    // The message form that the lines to come are in: 5 gcc and Java, 6 Borland.
    virtual void SetMessageLanguage(int) {}
    // A modal notice (title "Notice").
    virtual void Notice(const std::string& text) { AddMessage(text); }
};
