// Saving a whole generated file, and the time stamps written into generated files.
#pragma once
#include <string>

class MessageSink;

// Replaces the file at path with text as a whole or not at all: the old file stays until the
// new one is complete on the disk. 1 when saved; 0 when not, with
// "ERROR - cannot write <file>: <reason>" sent to sink (which may be null).
int saveWholeFile(const std::string& path, const std::string& text, MessageSink* sink);
// The same for the entry `name` of an open folder, which is replaced and never followed
// through a link; shownPath names the file in the message.
int saveWholeFileAt(int folderFd, const std::string& name, const std::string& shownPath,
                    const std::string& text, MessageSink* sink);

// "ERROR - cannot write <file>: <reason>", the one form every failed write is reported in.
std::string cannotWrite(const std::string& file, const std::string& reason);

// path with ".tpj" added when its last component holds no '.': the name a project file is
// written under, which the IDE then keeps.
std::string withProjectExtension(const std::string& path);

// The local time and date as generated files carry them: "14:03:22 21 Dec 2003".
std::string localTimeAndDate();
