// A window stand-in for the tool, help and tags tests: it records what reaches the console.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shell/ToolHost.h"

namespace shelltest {

// Records what the tools send to their window and answers them from values set by the test.
// RecordingConsole keeps the messages, and ToolTestHost owns one and hands it out as its console.
// Records only grow, so a test that wants one step's messages clears the lines first.
class RecordingConsole : public MessageSink {
public:
    void AddMessage(const std::string& line) override { lines.push_back(line); }
    void SetMessageLanguage(int code) override { language = code; }
    void Notice(const std::string& text) override { notices.push_back(text); }

    // Compares whole lines; part of a line does not count.
    bool Has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> notices;
    int language = 0;
};

class ToolTestHost : public ToolHost {
public:
    MessageSink& Console() override { return console; }
    void RaiseConsole() override { ++raised; }
    ToolContext Context() override { return context; }
    // The prompt is recorded even when the reply is a cancel, which leaves answer untouched.
    bool AskReply(const std::string& prompt, std::string& answer) override {
        prompts.push_back(prompt);
        if (replies.empty()) return false;
        answer = replies.front();
        replies.erase(replies.begin());
        return true;
    }
    void SaveAllWindows() override { ++savedAll; }
    // Counts the attempt even when saveWorks is false and the save is reported as failed.
    bool SaveCurrentFile() override {
        ++saved;
        return saveWorks;
    }
    // The callback runs before the count goes up, so during the first reload it still sees 0.
    void ReloadCurrentFile() override {
        if (onReload) onReload();
        ++reloaded;
    }
    // The title is kept here and the text in the console's notices. A notice sent straight to the
    // console adds no title.
    void Notice(const std::string& title, const std::string& text) override {
        titles.push_back(title);
        console.Notice(text);
    }
    void ShowStatusMessage(const std::string& text) override { status = text; }
    // The count goes up first, so whileRunning sees 1 in the first round and can act on a chosen
    // round.
    void ProcessPendingEvents() override {
        ++eventRounds;
        if (whileRunning) whileRunning();
    }

    RecordingConsole console;
    ToolContext context;
    std::vector<std::string> replies; // AskReply answers these in order, then cancels
    std::vector<std::string> prompts;
    std::vector<std::string> titles;
    std::string status;
    bool saveWorks = true;
    int raised = 0, savedAll = 0, saved = 0, reloaded = 0, eventRounds = 0;
    std::function<void()> onReload;
    std::function<void()> whileRunning;
};

} // namespace shelltest
