// Running a user tool: its questions, its saves, the run itself and its captured output.
#pragma once
#include <string>

#include "shell/ToolHost.h"

// Expands the definition (asking its questions), then saves, echoes and runs the tool as its
// codes say. Output captured with %> goes through two capture files in the private folder to
// the console, each line behind the prefix. A tool that is waited for can be ended with
// StopRunningTool. False when the tool did not run (a notice told why, or a question was
// cancelled).
bool RunTool(const std::string& definition, ToolHost& host);

// Ends the tool that is being waited for, with everything it started; false when none runs.
// The window's Stop Make calls it.
bool StopRunningTool();

// Copies a captured output file to the console, prefix + line for each line (lines of any
// length; a line longer than 999 characters continues on further lines), then deletes it. A
// file that cannot be opened, or is not a regular file, is left alone.
void CopyOutputFile(const std::string& path, const std::string& prefix, ToolHost& host);

// The most a captured tool may write; past it the tool is stopped.
constexpr long long maxToolOutput = 64LL << 20;
