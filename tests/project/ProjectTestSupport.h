// What the project tests share: a scratch folder, a recording message sink, a scripted host.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ScratchFiles.h"
#include "platform/os/Files.h"
#include "process/ChildProcess.h"
#include "process/MessageSink.h"
#include "project/DependencySource.h"
#include "project/MakefileNames.h"
#include "project/ProjectHost.h"

namespace projtest {

namespace fs = std::filesystem;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& data) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

inline std::string fixture(const std::string& name) {
    return readFile(std::string(TAVO_FIXTURES) + "/project/" + name);
}

// The lines of a text, without their LF.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) lf = text.size();
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

// The text with the first `from` in it replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t pos = text.find(from);
    if (pos != std::string::npos) text.replace(pos, from.size(), to);
    return text;
}

// Replaces every time stamp ("14:03:22 21 Dec 2003"), which no test can know, by "<stamp>".
inline std::string maskStamps(const std::string& text) {
    static const std::regex stamp("[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{2} [A-Z][a-z]{2} [0-9]{4}");
    return std::regex_replace(text, stamp, "<stamp>");
}

class RecordingSink : public MessageSink {
public:
    void AddMessage(const std::string& line) override { lines.push_back(line); }
    void Notice(const std::string& text) override { notices.push_back(text); }
    bool has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    bool hasPrefix(const std::string& prefix) const {
        for (const std::string& l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }
    std::string all() const {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;
    std::vector<std::string> notices;
};

// Answers the overwrite question as told and records what it was asked.
class ScriptedHost : public ProjectHost {
public:
    bool MayReplaceFile(const std::string& file) override {
        asked.push_back(file);
        return answer;
    }
    void ProcessPendingEvents() override { ++eventRounds; }
    void ProjectBusy(bool busy) override { busyCalls.push_back(busy); }
    bool answer = false;
    std::vector<std::string> asked;
    int eventRounds = 0;
    std::vector<bool> busyCalls;
};

// Gives each source the rule "<object>: <source> <stem>.h", continued over two lines, as the
// compiler would; sources named in `failing` fail. Records every command line.
class FakeDependencies : public DependencySource {
public:
    bool dependencies(const std::string& source, const std::string& commandLine,
                      std::vector<std::string>& lines) override {
        commands.push_back(commandLine);
        for (const std::string& f : failing)
            if (f == source) return false;
        std::string object = makenames::objectNameFor(source, ".o", false);
        std::string stem = object.substr(0, object.size() - 2);
        lines.push_back(object + ": " + makenames::skipLeadingEquals(source) + " \\");
        lines.push_back(" " + stem + ".h");
        return true;
    }
    std::vector<std::string> commands;
    std::vector<std::string> failing;
};

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempFolder : testfiles::ScratchFolder {
    TempFolder() : ScratchFolder("tavo-project") {}
};

// A test on real files: a scratch folder, a sink for the messages, and no file faults left
// over from another test.
class ProjectFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        plat::clearFileFaults();
    }
    void TearDown() override { plat::clearFileFaults(); }

    TempFolder dir;
    RecordingSink sink;
};

// Runs a command line in folder and waits for it; what it prints goes to out. The exit code.
inline int runIn(const std::string& folder, const std::string& commandLine, std::string& out) {
    ChildOptions options;
    options.folder = folder;
    std::string log = folder + "/run.log";
    int code = runCommandWith(commandLine.c_str(), log.c_str(), log.c_str(), true, options);
    out = readFile(log);
    ::unlink(log.c_str());
    return code;
}

// Writes an executable shell script.
inline void writeScript(const std::string& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

} // namespace projtest
