// Piped children and runs with output in files, with small /bin/sh children.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/os/Process.h"
#include "process/ChildProcess.h"
#include "process/ProcessFixture.h"

namespace {

using namespace std::chrono_literals;
using proctest::drainToEnd;
using proctest::readFile;
using proctest::TempFolder;
using proctest::writeFile;

// Whether a process is gone or only a zombie that is not ours to reap.
bool processGone(pid_t pid) {
    // A killed process may linger briefly after the signal, so its state is polled: 200 rounds of
    // 10 ms give it about two seconds before the answer is false.
    for (int i = 0; i < 200; ++i) {
        std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
        // The command name stands in parentheses and may hold spaces or a ')' itself, so the last
        // ')' is the safe mark. In "12 (sh) Z" it is at 6, and the state letter two further on, at
        // 8.
        size_t paren = stat.rfind(')');
        if (stat.empty() || (paren != std::string::npos && stat[paren + 2] == 'Z')) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(ChildProcess, DeliversEveryByteThenTheEndAndTheExitCode) {
    ChildProcess p;
    // The shell's printf makes the CR and LF, so the four bytes expected below also show that line
    // ends pass through untranslated.
    ASSERT_TRUE(p.start("sh -c \"printf 'ab\\r\\n'; exit 3\""));
    EXPECT_TRUE(p.running);
    EXPECT_NE(p.processId, 0u);
    EXPECT_EQ(drainToEnd(p), "ab\r\n");
    EXPECT_FALSE(p.running);
    EXPECT_EQ(p.exitCode, 3u);
    EXPECT_EQ(p.exitSignal, 0);
    EXPECT_FALSE(p.isRunning()); // the end is reported once; later calls just say no
    EXPECT_EQ(p.exitCode, 3u);
}

TEST(ChildProcess, BothOutputsShareOnePipeInOrder) {
    ChildProcess p;
    // Only a single pipe can keep "two" between its neighbours; reading two pipes in turn would
    // lose the order of the writes.
    ASSERT_TRUE(p.start("sh -c \"echo one; echo two >&2; echo three\""));
    EXPECT_EQ(drainToEnd(p), "one\ntwo\nthree\n");
}

TEST(ChildProcess, ReadByteNeverWaitsForASilentChild) {
    ChildProcess p;
    ASSERT_TRUE(p.start("sleep 5"));
    char c;
    auto t0 = std::chrono::steady_clock::now();
    // 0 means only that no byte is there now. The child is silent for five seconds, so a read that
    // waited would break the one-second limit below; isRunning() then tells this apart from the
    // end.
    EXPECT_EQ(p.readByte(&c), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);
    EXPECT_TRUE(p.isRunning());
}

TEST(ChildProcess, ALargeOutputArrivesWhole) {
    // More than the pipe holds and many read buffers, so that refills and a blocked writer
    // are both exercised.
    ChildProcess p;
    ASSERT_TRUE(p.start("head -c 5000000 /dev/zero"));
    std::string out = drainToEnd(p, 30000);
    EXPECT_EQ(out.size(), 5000000u);
    // The size alone would not notice a damaged buffer; the source gives nothing but zero bytes.
    EXPECT_EQ(out.find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(p.exitCode, 0u);
}

TEST(ChildProcess, KillEndsTheWholeGroupAtOnce) {
    TempFolder dir;
    ChildProcess p;
    std::string pidFile = dir.file("grandchild");
    // The shell puts a sleep in the background, notes its process id in the file and waits, which
    // makes a grandchild that only a kill of the group reaches.
    ASSERT_TRUE(p.start(("sh -c \"sleep 60 & echo $! > " + pidFile + "; wait\"").c_str()));
    std::string text;
    // The redirection creates the file before echo fills it, so the newline is awaited as the sign
    // that the number is complete.
    for (int i = 0; i < 500 && text.find('\n') == std::string::npos; ++i) {
        std::this_thread::sleep_for(5ms);
        text = readFile(pidFile);
    }
    pid_t grandchild = std::stoi(text);
    pid_t child = static_cast<pid_t>(p.processId);
    // 99 is the exit code to be reported for the killed child, not a signal number.
    p.kill(99);
    EXPECT_FALSE(p.running);
    EXPECT_EQ(p.exitCode, 99u);
    EXPECT_FALSE(p.isRunning());
    p.kill(5); // nothing runs: nothing changes
    EXPECT_EQ(p.exitCode, 99u);
    EXPECT_TRUE(processGone(grandchild));
    // The killed child itself is reaped when its owner asks, not left as our zombie.
    for (int i = 0; i < 200 && !p.killedChildGone(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(p.killedChildGone());
    // Signal 0 sends nothing and only asks whether the process id exists. A zombie still counts as
    // existing, so a failure here shows that the child was reaped.
    EXPECT_NE(::kill(child, 0), 0);
}

TEST(ChildProcess, AChildEndedByASignalReports128PlusTheSignal) {
    ChildProcess p;
    // The shell puts its own process id for $$ and so kills itself; with SIGKILL being 9, the exit
    // code becomes 137.
    ASSERT_TRUE(p.start("sh -c \"kill -9 $$\""));
    drainToEnd(p);
    EXPECT_EQ(p.exitCode, 128u + SIGKILL);
    EXPECT_EQ(p.exitSignal, SIGKILL);
}

TEST(ChildProcess, AProgramThatIsNotThereFailsToStart) {
    ChildProcess p;
    EXPECT_FALSE(p.start("no-such-program-tavo --version"));
    EXPECT_FALSE(p.running);
    // startError carries the errno value of the failed start: ENOENT for a missing program, EINVAL
    // for an empty command line.
    EXPECT_EQ(p.startError, static_cast<uint32_t>(ENOENT));
    EXPECT_FALSE(p.start(""));
    EXPECT_EQ(p.startError, static_cast<uint32_t>(EINVAL));
    EXPECT_FALSE(p.isRunning());
    char c;
    EXPECT_EQ(p.readByte(&c), 0);
    // The object stays usable.
    ASSERT_TRUE(p.start("true"));
    drainToEnd(p);
    // The successful start has to clear the EINVAL left by the attempt before it.
    EXPECT_EQ(p.startError, 0u);
    EXPECT_EQ(p.exitCode, 0u);
}

TEST(ChildProcess, WriteTextFeedsStandardInputAndFailsQuietlyAfterTheEnd) {
    ChildProcess p;
    ASSERT_TRUE(p.start("head -n 2"));
    EXPECT_TRUE(p.writeText("first\n"));
    // head ends by itself after its second line, so "third" is never printed and the drain
    // finishes although nobody closed its input.
    EXPECT_TRUE(p.writeText("second\nthird\n"));
    EXPECT_EQ(drainToEnd(p), "first\nsecond\n");
    // The reader is gone: no SIGPIPE ends the test, the write just fails.
    EXPECT_FALSE(p.writeText("more\n"));
}

TEST(ChildProcess, WriteTextNeverWaitsOnAChildThatDoesNotRead) {
    ChildProcess p;
    ASSERT_TRUE(p.start("sleep 5"));
    std::string block(100000, 'x');
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i)
        p.writeText(block.c_str());
    // The five blocks make 500000 bytes, far above a Linux pipe's usual 65536. A blocking write
    // would hang until the sleep ends after five seconds, well past this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    p.kill(99);
}

TEST(ChildProcess, TheChildGetsOnlyItsThreeDescriptorsAndDefaultSignals) {
    // A descriptor of ours without close-on-exec must not reach the child either.
    int leak[2];
    ASSERT_EQ(::pipe(leak), 0);
    ChildProcess p;
    ASSERT_TRUE(p.start("sh -c \"ls /proc/$$/fd\""));
    // The folder listed belongs to the process that start() made, so a number of 3 or more would
    // be an inherited descriptor.
    EXPECT_EQ(drainToEnd(p), "0\n1\n2\n");
    ::close(leak[0]);
    ::close(leak[1]);
    // The program's own state, read by itself: the classic signals (1-31) are neither blocked
    // nor ignored, SIGPIPE included, which the IDE ignores. Above them are the C library's own.
    ASSERT_TRUE(p.start("grep -E ^Sig(Ign|Blk) /proc/self/status"));
    std::string out = drainToEnd(p);
    for (const char* field : {"SigBlk:\t", "SigIgn:\t"}) {
        size_t at = out.find(field);
        ASSERT_NE(at, std::string::npos) << out;
        // The field name, colon and tab take 8 characters, then come 16 hex digits. Signal n is
        // bit n-1, so the mask covers 1 to 31; SIGPIPE, 13, would show as 0x1000.
        unsigned long long bits = std::stoull(out.substr(at + 8, 16), nullptr, 16);
        EXPECT_EQ(bits & 0x7fffffffULL, 0u) << field << out;
    }
}

TEST(ChildProcess, OwnPipeEndsAreNonBlockingAndCloseOnExec) {
    ChildProcess p;
    ASSERT_TRUE(p.start("sleep 5"));
    int fd = p.outputFd();
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(::fcntl(fd, F_GETFL) & O_NONBLOCK);
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    EXPECT_GE(p.pipeCapacity(), 65536u);
    // The exact size is asked only of root, since the kernel's per-user limits on pipe memory can
    // keep other users below the maximum.
    if (::geteuid() == 0) {
        EXPECT_EQ(p.pipeCapacity(), std::stoul(readFile("/proc/sys/fs/pipe-max-size")));
    }
    p.kill(99);
}

TEST(ChildProcess, FolderAndLocaleAreThoseAsked) {
    TempFolder dir;
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    ChildOptions parsed;
    parsed.folder = dir.path;
    ChildProcess p;
    ASSERT_TRUE(p.start("sh -c \"pwd; echo $LC_ALL\"", parsed));
    // The German locale set above must not reach the child: by default it sees C, which keeps tool
    // messages in one language for parsing.
    EXPECT_EQ(drainToEnd(p), dir.path + "\nC\n");
    ChildOptions user;
    user.cLocale = false;
    ASSERT_TRUE(p.start("sh -c \"echo $LC_ALL\"", user));
    EXPECT_EQ(drainToEnd(p), "de_DE.UTF-8\n");
    ::unsetenv("LC_ALL");
}

TEST(ChildProcess, OutputWrittenBeforeTheEndStaysReadable) {
    ChildProcess p;
    ASSERT_TRUE(p.start("echo late"));
    // Nothing is read until the child has ended, so the text has to survive in the pipe past the
    // exit.
    while (p.isRunning())
        std::this_thread::sleep_for(1ms);
    std::string out;
    char c;
    while (p.readByte(&c))
        out += c;
    EXPECT_EQ(out, "late\n");
}

TEST(ChildProcess, DestroyingItKillsTheChild) {
    pid_t pid;
    {
        ChildProcess p;
        ASSERT_TRUE(p.start("sleep 60"));
        pid = static_cast<pid_t>(p.processId);
    }
    // The destructor does not have to reap the child itself; reapChildren() is called until it
    // returns 0, so that the check below does not meet a zombie.
    for (int i = 0; i < 200 && plat::reapChildren() > 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_NE(::kill(pid, 0), 0);
}

TEST(RunCommand, WaitAnswersTheExitCodeAndLeavesBothFiles) {
    TempFolder dir;
    std::string out = dir.file("tavotmp0.ttm"), err = dir.file("tavotmp1.ttm");
    int rc = runCommand("sh -c \"echo to-out; echo to-err >&2; exit 3\"", out.c_str(), err.c_str(),
                        true, true);
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(readFile(out), "to-out\n");
    EXPECT_EQ(readFile(err), "to-err\n");
    // A successful unlink proves that the run left the file in place; removing it is the caller's
    // task.
    EXPECT_EQ(::unlink(out.c_str()), 0);
    EXPECT_EQ(::unlink(err.c_str()), 0);
}

TEST(RunCommand, OneFileForBothOutputsKeepsTheirOrder) {
    TempFolder dir;
    std::string both = dir.file("both");
    EXPECT_EQ(
        runCommand("sh -c \"echo 1; echo 2 >&2; echo 3\"", both.c_str(), both.c_str(), true, false),
        0);
    // If each output had its own file position, the "2" would overwrite the "1".
    EXPECT_EQ(readFile(both), "1\n2\n3\n");
}

TEST(RunCommand, StandardInputIsEmptySoAReaderCannotHang) {
    TempFolder dir;
    std::string out = dir.file("out");
    // cat returns only at the end of its input, so reaching the echo shows that the input ended at
    // once.
    EXPECT_EQ(runCommand("sh -c \"cat; echo read-done\"", out.c_str(), nullptr, true, false), 0);
    EXPECT_EQ(readFile(out), "read-done\n");
}

TEST(RunCommand, AProgramThatIsNotThereAnswers99) {
    TempFolder dir;
    std::string out = dir.file("o"), err = dir.file("e");
    EXPECT_EQ(runCommand("no-such-program-tavo -MM a.c", out.c_str(), err.c_str(), true, true), 99);
    EXPECT_EQ(readFile(out), "");
    // The capture files are created even when the program cannot start, so a caller has to remove
    // them here too.
    EXPECT_EQ(::unlink(out.c_str()), 0);
    EXPECT_EQ(::unlink(err.c_str()), 0);
}

TEST(RunCommand, ACaptureNameThatIsALinkIsRefused) {
    TempFolder dir;
    std::string victim = dir.file("victim"), link = dir.file("tavotmp0.ttm");
    writeFile(victim, "keep");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    EXPECT_EQ(runCommand("echo x", link.c_str(), nullptr, true, false), 99);
    // The target keeps its text, so the link is refused before anything is truncated or written.
    EXPECT_EQ(readFile(victim), "keep");
}

TEST(RunCommand, SignalEndAndUnwaitedChildren) {
    EXPECT_EQ(runCommand("sh -c \"kill -TERM $$\"", nullptr, nullptr, true, false), 128 + SIGTERM);
    TempFolder dir;
    std::string mark = dir.file("mark");
    ChildOptions in;
    in.folder = dir.path;
    // Without waiting, 0 says only that the child was started. The relative name "mark" lands in
    // the temporary folder because the child runs there.
    EXPECT_EQ(runCommandWith("sh -c \"echo done > mark\"", nullptr, nullptr, false, in), 0);
    // Started without waiting: it still runs to its end in its folder and is reaped.
    for (int i = 0; i < 500 && (readFile(mark).empty() || plat::reapChildren() > 0); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(readFile(mark), "done\n");
    EXPECT_EQ(plat::reapChildren(), 0u);
}

} // namespace
