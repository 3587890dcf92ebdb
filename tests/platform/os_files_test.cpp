// File services: safe replacement of files, reading regular files only, byte copies.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "ScratchFiles.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/BackupCopy.h"
#include "platform/os/Files.h"

namespace {

namespace fs = std::filesystem;
using namespace testfiles;

// Exercises the file layer in a scratch folder: replacing a file through begin, write and commit,
// reading it in pieces, copying it whole, and looking up names and identities. Save runs the three
// replacement steps in order, and the tests then compare contents, mode and folder listing, since
// a forgotten temporary file would show up as an extra entry. Injected faults live outside the
// test object, so they are cleared both before and after each test.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        // With an empty dir, a path such as dir + "/sub" would land in the root folder. A fatal
        // failure here keeps the test body from running.
        ASSERT_FALSE(dir.empty());
        plat::clearFileFaults();
    }
    void TearDown() override { plat::clearFileFaults(); }
    // Replaces path with data in one go; false when any step failed.
    static bool Save(const std::string& path, const std::string& data) {
        plat::AtomicFile out;
        // The chain stops at the first step that fails, and out then goes away without a commit,
        // which must leave path as it was.
        return out.begin(path) && out.write(data.data(), data.size()) && out.commit();
    }

    // Must stay ahead of dir and file, which are initialised from it in declaration order.
    ScratchFolder scratch{"tavo-files"};
    std::string dir = scratch.path;
    std::string file = scratch.file("main.c");
};

TEST_F(FilesTest, ReplacesOnlyAtCommitAndKeepsTheMode) {
    WriteBytes(file, "old\n", 0640);
    {
        plat::AtomicFile out;
        ASSERT_TRUE(out.begin(file));
        ASSERT_TRUE(out.write("new\n", 4));
        // What was written so far sits in a second file, so readers of the old name still see the
        // old text.
        EXPECT_EQ(ReadBytes(file), "old\n");
        EXPECT_EQ(Entries(dir).size(), 2u); // the file and the new one beside it
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(ReadBytes(file), "new\n");
    EXPECT_EQ(ModeOf(file), 0640);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"main.c"});

    {
        // Never committed: leaving the block has to discard the new file and keep the target.
        plat::AtomicFile abandoned;
        ASSERT_TRUE(abandoned.begin(file));
        ASSERT_TRUE(abandoned.write("lost\n", 5));
    }
    EXPECT_EQ(ReadBytes(file), "new\n");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"main.c"});
}

TEST_F(FilesTest, NewFileGetsTheUmaskMode) {
    mode_t old = ::umask(027);
    // The result is kept in a variable so that the mask is restored before an assertion can leave
    // the test. A new file gets 0666 without the bits of 027, which is 0640.
    bool saved = Save(file, "x");
    ::umask(old);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ModeOf(file), 0640);
}

TEST_F(FilesTest, ReplacesTheTargetOfSymbolicLinks) {
    fs::create_directory(dir + "/real");
    WriteBytes(dir + "/real/a.c", "old", 0600);
    // This target is relative to the link's own folder, while link2 is absolute and names link1,
    // so a save has to resolve two hops of different kinds.
    fs::create_symlink("real/a.c", dir + "/link1");
    fs::create_symlink(dir + "/link1", dir + "/link2");
    ASSERT_TRUE(Save(dir + "/link2", "new"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link1"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link2"));
    EXPECT_EQ(ReadBytes(dir + "/real/a.c"), "new");
    EXPECT_EQ(ModeOf(dir + "/real/a.c"), 0600);

    // The two links name each other, so following them never ends. begin has to give up with
    // ELOOP.
    fs::create_symlink(dir + "/loopB", dir + "/loopA");
    fs::create_symlink(dir + "/loopA", dir + "/loopB");
    plat::AtomicFile out;
    EXPECT_FALSE(out.begin(dir + "/loopA"));
    EXPECT_EQ(out.error(), ELOOP);
}

TEST_F(FilesTest, AFailureAtAnyStepKeepsTheOriginal) {
    struct Fault {
        plat::FileStep step;
        int err;
    };
    // Goes through the replacement from creating the new file to the final rename, so a fault
    // strikes before, during and after the writing of data.
    for (Fault f : {Fault{plat::FileStep::create, EACCES}, Fault{plat::FileStep::write, ENOSPC},
                    Fault{plat::FileStep::sync, EIO}, Fault{plat::FileStep::close, EIO},
                    Fault{plat::FileStep::rename, EXDEV}}) {
        SCOPED_TRACE(static_cast<int>(f.step));
        // Mode 0604 is unlikely to come from a umask, so finding it afterwards means the old file
        // was really kept.
        WriteBytes(file, "original\n", 0604);
        plat::injectFileFault(f.step, f.err);
        plat::AtomicFile out;
        bool saved = out.begin(file) && out.write("replacement\n", 12) && out.commit();
        EXPECT_FALSE(saved);
        EXPECT_EQ(out.error(), f.err);
        EXPECT_EQ(ReadBytes(file), "original\n");
        EXPECT_EQ(ModeOf(file), 0604);
        // out is still alive here, so the temporary file must go when the step fails and not only
        // in the destructor.
        EXPECT_EQ(Entries(dir), std::set<std::string>{"main.c"});
    }
}

// The file size limit makes a real write fail, for root too.
TEST_F(FilesTest, AWriteThatRunsOutOfSpaceKeepsTheOriginal) {
    WriteBytes(file, "original\n");
    // 100000 bytes against a limit of 16384: the file can be begun, but the data cannot fit.
    std::string big(100000, 'x');
    plat::AtomicFile out;
    bool begun = false, written = false;
    int err = 0;
    // The lambda only records results. The checks follow once the helper has returned.
    ASSERT_TRUE(WithFileSizeLimit(16384, [&] {
        begun = out.begin(file);
        written = begun && out.write(big.data(), big.size());
        err = out.error();
    }));
    EXPECT_TRUE(begun);
    EXPECT_FALSE(written);
    EXPECT_EQ(err, EFBIG);
    // A commit after a failed write must refuse, or a cut-off file would replace the original.
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(ReadBytes(file), "original\n");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"main.c"});
}

TEST_F(FilesTest, RefusesWhatCannotTakeTheFile) {
    fs::create_directory(dir + "/sub");
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
    EXPECT_FALSE(Save(dir + "/sub", "x"));      // a folder
    EXPECT_FALSE(Save(dir + "/fifo", "x"));     // not a regular file
    EXPECT_FALSE(Save(dir + "/gone/a.c", "x")); // a folder that does not exist
    EXPECT_FALSE(Save("", "x"));
    EXPECT_TRUE(fs::is_directory(dir + "/sub"));
    EXPECT_TRUE(fs::is_fifo(dir + "/fifo"));
    // Neither the folder nor sub may hold a leftover from the refused saves.
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"fifo", "sub"}));
    EXPECT_TRUE(Entries(dir + "/sub").empty());
}

TEST_F(FilesTest, PermissionsStopASaveForOrdinaryUsers) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    WriteBytes(file, "original\n", 0444);
    // The folder is still writable, so a rename over the file would succeed. The refusal has to
    // come from the file's own read-only mode.
    EXPECT_FALSE(Save(file, "x"));
    ::chmod(file.c_str(), 0644);
    ::chmod(dir.c_str(), 0555);
    // Now the file is writable but its folder is not, so no new file can be made beside it.
    EXPECT_FALSE(Save(file, "x"));
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(ReadBytes(file), "original\n");
}

TEST_F(FilesTest, SavesUnderAVeryLongName) {
    // Name lengths commonly end at 255 bytes, so 250 leaves little room for a temporary name made
    // by adding a suffix.
    std::string name = dir + "/" + std::string(250, 'n');
    ASSERT_TRUE(Save(name, "x"));
    EXPECT_EQ(ReadBytes(name), "x");
    EXPECT_EQ(Entries(dir).size(), 1u);
}

TEST_F(FilesTest, ReaderTakesRegularFilesOnly) {
    fs::create_directory(dir + "/sub");
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
    // One reader serves all the attempts, so each failed open must set its own error and leave the
    // reader closed.
    plat::FileReader r;
    EXPECT_FALSE(r.open(dir + "/none"));
    EXPECT_EQ(r.error(), ENOENT);
    EXPECT_FALSE(r.open(dir + "/sub"));
    EXPECT_EQ(r.error(), EISDIR);
    // Refused at once: a blocking open would wait here for a writer.
    EXPECT_FALSE(r.open(dir + "/fifo"));
    EXPECT_EQ(r.error(), EINVAL);
    EXPECT_FALSE(r.isOpen());
}

TEST_F(FilesTest, ReaderReadsToTheEndOrReportsAnError) {
    WriteBytes(file, "abcdefgh");
    plat::FileReader r;
    ASSERT_TRUE(r.open(file));
    char buf[8];
    // Eight bytes asked for in fives come as 5, then 3, then 0 for the end. An error is -1, so the
    // two cannot be confused.
    EXPECT_EQ(r.read(buf, 5), 5);
    EXPECT_EQ(r.read(buf, 5), 3);
    EXPECT_EQ(r.read(buf, 5), 0);
    ASSERT_TRUE(r.rewind());
    // The last argument lets one read pass before the fault strikes.
    plat::injectFileFault(plat::FileStep::read, EIO, 1);
    EXPECT_EQ(r.read(buf, 4), 4);
    EXPECT_EQ(r.read(buf, 4), -1);
    EXPECT_EQ(r.error(), EIO);
}

TEST_F(FilesTest, CopyIsByteForByteWithTheSourceMode) {
    std::string data;
    // The odd 17 bytes leave a partial last block, and the pattern runs through all 256 byte
    // values, zero included.
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i)
        data += static_cast<char>(i * 7 % 256);
    WriteBytes(file, data, 0600);
    ASSERT_TRUE(plat::copyFile(file, file + ".bk0"));
    EXPECT_EQ(ReadBytes(file + ".bk0"), data);
    EXPECT_EQ(ModeOf(file + ".bk0"), 0600);

    EXPECT_FALSE(plat::copyFile(dir + "/none", dir + "/copy"));
    EXPECT_FALSE(plat::fileExists(dir + "/copy"));
    // The first read succeeds, so the copy fails midway and the target already begun must be
    // removed.
    plat::injectFileFault(plat::FileStep::read, EIO, 1);
    EXPECT_FALSE(plat::copyFile(file, dir + "/copy"));
    EXPECT_FALSE(plat::fileExists(dir + "/copy"));
}

TEST_F(FilesTest, BackupCopyIsWholeReplacesALinkAndLeavesNothingOnFailure) {
    std::string data;
    for (int i = 0; i < 300017; ++i)
        data += static_cast<char>(i * 7 % 256);
    WriteBytes(file, data, 0604);
    std::string other = dir + "/other";
    WriteBytes(other, "other\n");
    std::string copy = file + ".bk0";
    // The backup name is a link to another file. The copy must replace the link itself, not write
    // through it.
    fs::create_symlink(other, copy);
    ASSERT_EQ(plat::backupCopy(file, copy), 0);
    EXPECT_FALSE(fs::is_symlink(copy));
    EXPECT_EQ(ReadBytes(copy), data);
    EXPECT_EQ(ModeOf(copy), 0604);
    EXPECT_EQ(ReadBytes(other), "other\n");
    EXPECT_TRUE(plat::syncFile(copy));

    // A failure at any step keeps the old copy and leaves no temporary file.
    WriteBytes(file, "newer\n");
    for (plat::FileStep step :
         {plat::FileStep::create, plat::FileStep::write, plat::FileStep::rename}) {
        plat::injectFileFault(step, ENOSPC);
        EXPECT_EQ(plat::backupCopy(file, copy), ENOSPC);
        EXPECT_EQ(ReadBytes(copy), data);
        // The three entries are main.c, other and main.c.bk0. A fourth would be a temporary file.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3);
    }
    EXPECT_EQ(plat::backupCopy(dir + "/none", dir + "/copy"), ENOENT);
    EXPECT_EQ(plat::backupCopy(dir, dir + "/copy"), EISDIR);
    EXPECT_FALSE(plat::fileExists(dir + "/copy"));
    EXPECT_FALSE(plat::syncFile(dir + "/none"));
}

TEST_F(FilesTest, NamesAndIdentities) {
    WriteBytes(file, "x");
    fs::create_symlink(file, dir + "/link");
    plat::FileId a, b;
    ASSERT_TRUE(plat::fileIdOf(file, a));
    ASSERT_TRUE(plat::fileIdOf(dir + "/link", b));
    // A file and a link to it have the same identity, so fileIdOf follows links.
    EXPECT_EQ(a, b);
    EXPECT_FALSE(plat::fileIdOf(dir + "/none", b));
    EXPECT_EQ(plat::linkTarget(dir + "/link"), file);
    EXPECT_TRUE(plat::renameFile(file, dir + "/b.c"));
    EXPECT_FALSE(plat::isRegularFile(file));
    // fileExists looks at the name itself, so a link without a target still counts.
    EXPECT_TRUE(plat::fileExists(dir + "/link")); // dangling now
    EXPECT_TRUE(plat::removeFile(dir + "/b.c"));
    EXPECT_FALSE(plat::removeFile(dir + "/b.c"));
}

} // namespace
