// A dialog host for tests: answers every dialog from a queue of scripted replies.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "zu/dialog/zuDialogHost.h"

// One scripted answer: the item values and texts the "user" leaves in the dialog, and the id of
// the button that closes it.
struct ScriptedReply {
    int closingId = zuIdCancel;
    std::map<int, int> values;
    std::map<int, std::string> texts;
};

// Installs itself as the process-wide host for its lifetime. Each ShowDialog records what it
// was shown, takes the next reply (Cancel once the queue is empty), writes the reply's values
// and texts over the dialog's and returns its closing id.
class ScriptedDialogHost : public zuDialogHost {
public:
    struct Shown {
        std::string title;
        const CommandObject* table;
        zuDialogValues given; // the values the dialog was filled with
        std::string message;  // the message given for MainMessage items
    };

    ScriptedDialogHost() { zuSetDialogHost(this); }
    ~ScriptedDialogHost() override { zuSetDialogHost(nullptr); }
    ScriptedDialogHost(const ScriptedDialogHost&) = delete;
    ScriptedDialogHost& operator=(const ScriptedDialogHost&) = delete;

    void Push(ScriptedReply reply) { replies.push_back(std::move(reply)); }
    void Push(int closingId) { replies.push_back(ScriptedReply{closingId, {}, {}}); }

    int ShowDialog(const char* title, const CommandObject* table, zuDialogValues& values,
                   const char* message = nullptr) override {
        shown.push_back(Shown{title ? title : "", table, values, message ? message : ""});
        if (onShow) onShow(shown.back());
        if (replies.empty()) return zuIdCancel;
        ScriptedReply reply = std::move(replies.front());
        replies.pop_front();
        for (const auto& [id, v] : reply.values)
            values.values[id] = v;
        for (const auto& [id, t] : reply.texts)
            values.texts[id] = t;
        return reply.closingId;
    }

    void Notice(const char* title, const char* message) override {
        notices.emplace_back(title ? title : "", message ? message : "");
    }

    // The titles of the dialogs shown so far, in order.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const Shown& s : shown)
            titles.push_back(s.title);
        return titles;
    }

    // Called for each dialog while it is up, before the reply is taken: a test looks at the
    // state of the program at that moment.
    std::function<void(const Shown&)> onShow;
    std::deque<ScriptedReply> replies;
    std::vector<Shown> shown;
    std::vector<std::pair<std::string, std::string>> notices;
};
