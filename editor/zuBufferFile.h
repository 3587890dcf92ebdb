// Reading a file into the lines of a command set's buffer.
#pragma once
#include <string>
#include <vector>

// How reading a file into lines ended.
enum class zuBufferRead { whole, cannotOpen, cannotRead, full };

// Reads the file at path into lines the way a source file loads: LF, CR LF and CR end a line,
// a line longer than an editor line goes on in the next one, and a NUL byte, which no line can
// hold, becomes a blank. A FIFO or a device is refused at once (EINVAL), without waiting for a
// writer. `err` is the system's error number when the file cannot be opened or read. When the
// memory runs out, `lines` holds what was read so far.
zuBufferRead zuReadBufferLines(const std::string& path, std::vector<std::string>& lines, int& err);
