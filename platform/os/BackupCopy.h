// Backup copies of files, made by the kernel and never written through a link.
#pragma once
#include <string>
#include <thread>

namespace plat {

// Makes `to` a copy of the regular file `from`. The bytes go to a new file created exclusively
// (O_CREAT|O_EXCL|O_NOFOLLOW) in the folder of `to` and are copied by the kernel without passing
// through the process (copy_file_range, which shares the data where the file system can);
// that file is then renamed over `to`. Whatever has the name `to` is replaced, a symbolic link
// included, and nothing a link leads to is ever written. The copy gets the permission bits of
// `from`. It is not flushed to the disk here: syncFile does that once the copy matters.
// 0 when done; otherwise the errno of the step that failed, with `to` as it was.
int backupCopy(const std::string& from, const std::string& to);

// A backupCopy made on a thread of its own while the caller goes on, for a copy taken at the
// same time as the file is read: the kernel copies while the caller reads. Nothing is shared
// but the two names and the result.
class BackgroundCopy {
public:
    BackgroundCopy() = default;
    // Waits for a copy still being made.
    ~BackgroundCopy();
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;

    // Starts copying from into to, after waiting for the last copy. Where no thread can be
    // started, the copy is made at once.
    void start(const std::string& from, const std::string& to);
    // Waits for the copy and answers backupCopy's result; 0 when none was started.
    int finish();
    bool started() const { return begun; }
    const std::string& source() const { return from; }
    const std::string& target() const { return to; }

private:
    std::thread worker;
    std::string from, to;
    int result = 0;
    bool begun = false;
};

// Flushes the data of the regular file at path to the disk; a symbolic link there is not
// followed. False when there is no such file or the flush fails.
bool syncFile(const std::string& path);

} // namespace plat
