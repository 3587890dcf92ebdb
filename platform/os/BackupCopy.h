// Backup copies of files, made by the kernel and never written through a link.
#pragma once
#include <string>

namespace plat {

// Makes `to` a copy of the regular file `from`. The bytes go to a new file created exclusively
// (O_CREAT|O_EXCL|O_NOFOLLOW) in the folder of `to` and are copied by the kernel without passing
// through the process (copy_file_range, which shares the data where the file system can);
// that file is then renamed over `to`. Whatever has the name `to` is replaced, a symbolic link
// included, and nothing a link leads to is ever written. The copy gets the permission bits of
// `from`. It is not flushed to the disk here: syncFile does that once the copy matters.
// 0 when done; otherwise the errno of the step that failed, with `to` as it was.
int backupCopy(const std::string& from, const std::string& to);

// Flushes the data of the regular file at path to the disk; a symbolic link there is not
// followed. False when there is no such file or the flush fails.
bool syncFile(const std::string& path);

} // namespace plat
