// Turns the bytes a build program prints into message-window lines, marked for navigation.
#pragma once
#include <chrono>
#include <cstddef>
#include <string>

class ChildProcess;
class MessageSink;

// Every line starts with the prefix "  ! " that lets the user open the file a message names.
// Make's lines keep it only when they hold ": " (a compiler's file: line: text form); the
// others, command echoes and make's own talk, read ">" and a blank instead.
class BuildOutput {
public:
    enum class Marking { byColon, always };
    static constexpr const char* prefix = "  ! ";

    // limit: the length, prefix included, at which a line without an end is cut and shown.
    BuildOutput(Marking marking, size_t limit);

    // Empties the line being assembled.
    void reset();
    // Takes one byte: CR and NUL are dropped, LF ends the line.
    void take(char c, MessageSink& sink);
    // Shows a last line that has no LF, if any.
    void finish(MessageSink& sink);

    // Reads the child's output until none waits, maxBytes have been read or maxTime has
    // passed, so that one tick never holds the window for long. True when it stopped with
    // output maybe still waiting.
    bool drain(ChildProcess& child, MessageSink& sink, size_t maxBytes,
               std::chrono::milliseconds maxTime);
    // The last drain of a child that has ended: what is left in the pipe and our buffer, which
    // the dead child can no longer add to. The bound only matters when something the child
    // left behind keeps writing.
    void drainAfterEnd(ChildProcess& child, MessageSink& sink);

    // The line being assembled, prefix included.
    const std::string& pending() const { return line; }

private:
    void emit(MessageSink& sink);

    Marking marking;
    size_t limit;
    std::string line;
};
