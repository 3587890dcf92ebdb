// A folder of our own for scratch files that other users must not see or replace.
#pragma once
#include <string>

namespace plat {

// A folder made for this process, that only its user can enter: "tavo-" and a random end,
// under $XDG_RUNTIME_DIR when that is a folder of this user's, else under /tmp. It is created
// on the first call, exclusively and with mode 0700, so nothing planted beforehand (a folder,
// a symbolic link) is ever used; later calls answer the same name. Empty when it cannot be
// made (errno set). It is removed at exit once empty.
const std::string& privateFolder();

} // namespace plat
