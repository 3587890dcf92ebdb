// Reading and saving source files: line ends, long lines, NUL bytes, read and write failures,
// the "date:" stamp and the ".bk0"/".bak" backups.
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ScratchFiles.h"
#include "editor/zuedTextEditor.h"
#include "platform/os/Files.h"
#include "zu/ScriptedDialogHost.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Lines = std::vector<std::string>;
using namespace testfiles;

// " 21 Dec 2003 10:00:00" as the editor stamps it now.
std::string StampNow() {
    // The leading blank belongs to the format, so the stamp can be set straight after "date:". %X
    // follows the current locale, as the expected text must be made by the same rules as the stamp
    // it is compared with.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // strftime returns the number of characters it wrote, without the terminator, and that number
    // becomes the string's length. It would return 0, and the stamp would be empty, if the text
    // did not fit in the 128 bytes.
    return std::string(text, std::strftime(text, sizeof text, " %d %b %Y %X", &local));
}

// The editor as the window sees it, with its status messages kept; its store can be made to
// refuse lines after a number of them, as a store out of memory does.
struct Editor : zuedTextEditor {
    std::vector<std::string> status;
    // Below 0 there is no limit. It can be set in the middle of a test, because it is looked at
    // again for each added line.
    int storeLimit = -1;
    void StatusMessage(const char* msg) override { status.push_back(msg); }
    int AddLineChars(const char* text, int len) override {
        if (storeLimit >= 0 && LastLine() >= storeLimit) return 0;
        return zuedTextEditor::AddLineChars(text, len);
    }
};

// The members are built in the order they are declared: the dialog host before the editor, and the
// scratch folder before the two paths taken from it.
class SourceFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        // The preferences are static and outlive the editor, so without this reset a test would
        // start with those of the test before it.
        zuedTextEditor::SetSourcePrefs(zuedSourcePrefs{});
        plat::clearFileFaults();
    }
    // A test that ends early on a failed ASSERT may leave an injected fault unused; it must not
    // strike the next test's files.
    void TearDown() override { plat::clearFileFaults(); }
    static void Prefs(int makeBackup, int eolType) {
        zuedTextEditor::SetSourcePrefs(zuedSourcePrefs{makeBackup, eolType});
    }
    // Lines are numbered from 1. The length is taken from LineLength() and not from the
    // terminator, and the buffer has room for the longest line, 1999 bytes, with its terminator.
    Lines TextOf(zuedTextEditor& e) {
        Lines out;
        char buf[2001];
        for (int n = 1; n <= e.LastLine(); ++n) {
            e.GetLine(buf, 2000, n);
            out.emplace_back(buf, static_cast<size_t>(e.LineLength(n)));
        }
        return out;
    }
    // Writes over the same file at each call, so a test can read several texts one after the
    // other. A failed read is reported without stopping the test, and the lines then returned are
    // whatever the editor holds.
    Lines Read(const std::string& bytes) {
        WriteBytes(file, bytes);
        EXPECT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
        return TextOf(ed);
    }
    // Puts the text in the editor without a file, so that a test of saving does not depend on
    // reading.
    void Fill(const Lines& lines) {
        ed.ResetBuffer();
        for (const std::string& l : lines)
            ed.AddLineString(l);
    }
    // The host keeps its notices for the whole test, so the result also holds those of earlier
    // reads. A test that expects one notice after several reads thus also states that the others
    // gave none.
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (const auto& [title, text] : host.notices) {
            EXPECT_EQ(title, "Notice");
            texts.push_back(text);
        }
        return texts;
    }

    ScriptedDialogHost host;
    Editor ed;
    ScratchFolder scratch{"tavo-source"};
    // Taken from scratch, and therefore declared after it; moved above it, this would copy a
    // string that is not built yet.
    std::string dir = scratch.path;
    std::string file = scratch.file("main.c");
};

// ---- Reading

TEST_F(SourceFileTest, EveryLineEndReadsAlike) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // In "a\r\nb\rc\n\n" the CR LF is one end, the lone CR the second, the LF after c the third,
    // and the last LF ends an empty line: four lines. A last line needs no end to count, while a
    // file of no bytes has no line.
    for (const Case& c :
         {Case{"a\nb\n", {"a", "b"}}, Case{"a\r\nb\r\n", {"a", "b"}}, Case{"a\rb\r", {"a", "b"}},
          Case{"a\nb", {"a", "b"}}, Case{"a\r\nb\rc\n\n", {"a", "b", "c", ""}}, Case{"\n", {""}},
          Case{"", {}}}) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Read(c.bytes), c.lines);
        EXPECT_EQ(ed.lineCount, static_cast<int>(c.lines.size()));
        EXPECT_EQ(ed.CurLine(), 1);
    }
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(SourceFileTest, LongLinesAreSplitIntoLinesOf1999AndTold) {
    // The limit itself still fits: 1999 bytes stay one line and no notice is shown.
    std::string exact(1999, 'e');
    EXPECT_EQ(Read(exact + "\n"), Lines{exact});
    EXPECT_TRUE(host.notices.empty());

    std::string a(2500, 'a'), b(4500, 'b');
    Lines read = Read(a + "\nmid\r\n" + b + "\nend\n");
    // 2500 is 1999 + 501, and 4500 is 1999 + 1999 + 502. The short lines between them keep their
    // place.
    Lines expected = {std::string(1999, 'a'), std::string(501, 'a'), "mid", std::string(1999, 'b'),
                      std::string(1999, 'b'), std::string(502, 'b'), "end"};
    EXPECT_EQ(read, expected);
    // Both long lines are told in one notice. Its "2 lines" counts the lines of the file, not the
    // five pieces they became.
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find("2 lines were"), std::string::npos) << Notices()[0];
    // No byte is lost by the split, so the text stays open for editing.
    EXPECT_EQ(ed.state.readOnly, 0);
}

TEST_F(SourceFileTest, ALongUtf8LineIsSplitBetweenCharacters) {
    // 1500 characters of two bytes make 3000 bytes. Byte 1999 would be the first half of the
    // 1000th character, so the cut has to come one byte earlier.
    std::string e;
    for (int i = 0; i < 1500; ++i)
        e += "\xC3\xA9";
    Lines read = Read(e + "\n");
    ASSERT_EQ(read.size(), 2u);
    // 999 whole characters are 1998 bytes; the other 501 characters, 1002 bytes, go to the second
    // line. A cut at 1999 would leave half a character on both sides.
    EXPECT_EQ(read[0], e.substr(0, 1998));
    EXPECT_EQ(read[1], e.substr(1998));
    EXPECT_TRUE(ed.IsUtf8());
    // The line has 1500 characters: what is over the limit is its bytes.
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find("longer than 1999 bytes"), std::string::npos) << Notices()[0];
}

TEST_F(SourceFileTest, NulBytesSurviveALoadAndSave) {
    // The s suffix keeps what follows an embedded NUL. Built from a plain literal, the string
    // would end after "a".
    std::string original = "a\0b\nc\0\n"s;
    // The literal is broken after \x1a because a hex escape takes in any hex digit that follows,
    // and b is one.
    EXPECT_EQ(Read(original), (Lines{"a\x1a"
                                     "b",
                                     "c\x1a"}));
    EXPECT_EQ(ed.NulStandIn(), '\x1a');
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find("2 NUL bytes, shown as ^Z"), std::string::npos) << Notices()[0];
    EXPECT_EQ(ed.state.readOnly, 0);
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file), original);

    // A file that uses SUB itself gets another stand-in, and keeps its SUB bytes.
    original = "x\x1ay\0z\n"s;
    Lines read = Read(original);
    ASSERT_EQ(read.size(), 1u);
    char standIn = ed.NulStandIn();
    EXPECT_NE(standIn, '\x1a');
    EXPECT_GT(standIn, 0);
    EXPECT_EQ(read[0], "x\x1ay"s + standIn + "z");
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(SourceFileTest, NulBytesThatCannotBeKeptOpenInViewMode) {
    // The text holds the NUL and the codes 1 to 31, line ends included, so no control character is
    // left that could stand for NUL without being mistaken for one of the file's own.
    std::string original = "\0"s;
    for (int c = 1; c < 32; ++c)
        original += static_cast<char>(c);
    WriteBytes(file, original);
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    EXPECT_EQ(ed.state.readOnly, 1);
    // Both flags are set. readOnly can be changed by the window, while viewOnly keeps the
    // knowledge that this text is not the whole truth about the file.
    EXPECT_EQ(ed.viewOnly, 1);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find("view mode"), std::string::npos);
    EXPECT_EQ(ed.WriteSourceFile(file.c_str()), 0);
    EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(SourceFileTest, OnlyRegularFilesAreRead) {
    fs::create_directory(dir + "/folder");
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a reader
    // that opened it without care would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
    Fill({"kept"});
    // A count other than 0 shows that a refused read leaves the state alone as well as the lines.
    ed.state.changeCount = 4;
    for (std::string path : {dir + "/none.c", dir + "/folder", dir + "/fifo", std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ed.ReadSourceFile(path.c_str(), 0), 0);
        EXPECT_EQ(TextOf(ed), Lines{"kept"});
        EXPECT_EQ(ed.state.changeCount, 4);
    }
    EXPECT_EQ(ed.ReadSourceFile(nullptr, 0), 0);
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(SourceFileTest, AReadErrorGivesAViewOnlyTextThatNeverReplacesTheFile) {
    // Larger than one read, so that the error comes after some lines are in.
    std::string line = std::string(59, 'x') + "\n";
    std::string original;
    for (int i = 0; i < 30000; ++i)
        original += line;
    WriteBytes(file, original);
    plat::injectFileFault(plat::FileStep::read, EIO, 1);
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    EXPECT_GT(ed.LastLine(), 0);
    EXPECT_LT(ed.LastLine(), 30000);
    EXPECT_EQ(ed.state.readOnly, 1);
    EXPECT_EQ(ed.viewOnly, 1);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(Notices()[0].find("could not be read to its end"), std::string::npos);

    // Even when the window leaves view mode, the part text does not go over the file.
    ed.state.readOnly = 0;
    EXPECT_EQ(ed.WriteSourceFile(file.c_str()), 0);
    EXPECT_EQ(ed.status, std::vector<std::string>{"Can't save file"});
    EXPECT_EQ(ReadBytes(file), original);
    // Only the file that was read is protected; the part text may be saved under another name.
    std::string elsewhere = dir + "/part.c";
    EXPECT_EQ(ed.WriteSourceFile(elsewhere.c_str()), 1);
    // What was read is the file's beginning, its unfinished last line included.
    std::string part = ReadBytes(elsewhere);
    ASSERT_GT(part.size(), line.size());
    // The save ended the cut line with a line feed that the original does not have at that place.
    // The comparison below therefore leaves out the last byte.
    EXPECT_EQ(part.back(), '\n');
    EXPECT_EQ(original.compare(0, part.size() - 1, part, 0, part.size() - 1), 0);
}

TEST_F(SourceFileTest, AStoreThatIsFullGivesAViewOnlyText) {
    WriteBytes(file, "1\n2\n3\n4\n");
    ed.storeLimit = 2;
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    EXPECT_EQ(TextOf(ed), (Lines{"1", "2"}));
    EXPECT_EQ(ed.state.readOnly, 1);
    // Compared as a whole, so a change of the wording has to be made here too.
    EXPECT_EQ(Notices(), std::vector<std::string>{"File too big -- only paritally read."});
    // As after a read error, clearing this flag is not enough to let the shorter text replace the
    // file.
    ed.state.readOnly = 0;
    EXPECT_EQ(ed.WriteSourceFile(file.c_str()), 0);
    EXPECT_EQ(ReadBytes(file), "1\n2\n3\n4\n");
}

// ---- Writing

TEST_F(SourceFileTest, EndOfLineFollowsThePreference) {
    struct Case {
        int eolType;
        std::string bytes;
    };
    // Only 3 gives CR LF; 1, 2 and 0 all give a single LF. The empty middle line shows that the
    // end is written for a line without characters too.
    for (Case c : {Case{1, "a\n\nb\n"}, Case{2, "a\n\nb\n"}, Case{3, "a\r\n\r\nb\r\n"},
                   Case{0, "a\n\nb\n"}}) {
        SCOPED_TRACE(c.eolType);
        Prefs(0, c.eolType);
        Fill({"a", "", "b"});
        // Must not be 0 beforehand, or the check that a successful save clears the count would
        // prove nothing.
        ed.state.changeCount = 5;
        ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
        EXPECT_EQ(ReadBytes(file), c.bytes);
        EXPECT_EQ(ed.state.changeCount, 0);
    }
}

TEST_F(SourceFileTest, AnEmptyFileReadsEmptyAndSavesEmpty) {
    EXPECT_EQ(Read(""), Lines{});
    EXPECT_EQ(ed.LastLine(), 0);
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    // A text without lines is saved without a line end; one added here would read back as an empty
    // line.
    EXPECT_EQ(ReadBytes(file), "");
}

TEST_F(SourceFileTest, TheDateStampChangesOnlyWhatIsWritten) {
    ed.state.fileType = 1;
    // Two of these lines are stamped, the third and the fifth. In "update:" a letter stands before
    // "date:", so it is no match, and the last line, the 13th, is too far down in the file to be
    // looked at.
    Lines text = {"// head",
                  "int x;",
                  "/* date: 1 Jan 1990 00:00 */",
                  "update: old",
                  "date: old",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "/* date: old */"};
    Fill(text);
    // The clock may pass to the next second during the save, so the stamp is taken before and
    // after it and either one is accepted.
    std::string before = StampNow();
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    std::string after = StampNow();
    // The stamp goes into the written bytes only; the text in the editor keeps its old date.
    EXPECT_EQ(TextOf(ed), text);

    std::string written = ReadBytes(file);
    bool stamped = false;
    for (const std::string& stamp : {before, after}) {
        Lines expected = text;
        // What stood between "date:" and the comment's end is replaced, and the end itself stays.
        // In the plain "date: old" line the rest of the line is replaced.
        expected[2] = "/* date:" + stamp + " */";
        expected[4] = "date:" + stamp;
        std::string bytes;
        for (const std::string& l : expected)
            bytes += l + "\n";
        stamped = stamped || written == bytes;
    }
    EXPECT_TRUE(stamped) << written;
}

TEST_F(SourceFileTest, TheDateStampDependsOnLanguageAndPlace) {
    struct Case {
        int fileType;
        std::string line;
        std::string tail; // what follows the stamp; "-" when the line is not stamped
    };
    // The head has 1986 bytes and a stamp such as " 21 Dec 2003 10:00:00" has 21, together 2007.
    // The written line may thus be longer than the 1999 bytes a line in the editor can have.
    std::string longHead = std::string(1980, 'x') + " date:";
    for (const Case& c :
         {Case{2, "<!-- date: x -->", " -->"}, Case{3, "// date: x", ""},
          Case{8, "# date: x */ y", ""}, Case{9, "C date: x", ""}, Case{9, "c date: x", ""},
          Case{9, " date: x", "-"}, Case{0, "date: x", "-"}, Case{4, "date: x", "-"},
          Case{1, "my_date: x", "-"}, Case{1, "x.date: y", ""}, Case{1, "date:", ""},
          Case{1, longHead + " old", ""}}) {
        SCOPED_TRACE(c.line);
        ed.state.fileType = c.fileType;
        Fill({c.line});
        std::string before = StampNow();
        ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
        std::string after = StampNow();
        std::string written = ReadBytes(file);
        if (c.tail == "-") {
            EXPECT_EQ(written, c.line + "\n");
            continue;
        }
        // The 5 is the length of "date:", so the head runs up to and including the colon.
        std::string head = c.line.substr(0, c.line.find("date:") + 5);
        EXPECT_TRUE(written == head + before + c.tail + "\n" ||
                    written == head + after + c.tail + "\n")
            << written;
    }
}

// ---- Failures while saving

// The file size limit makes the writes really fail, for root too.
TEST_F(SourceFileTest, AFailedWriteKeepsTheFileAndTheChanges) {
    WriteBytes(file, "old\n", 0640);
    // 3000 lines of 40 characters and a line end are 123,000 bytes, far over the limit of 16384,
    // so the save fails partway through its writing.
    Lines big(3000, std::string(40, 'y'));
    Fill(big);
    ed.state.changeCount = 7;
    // Neither result of a save, so the 0 expected below also shows that the save was really
    // called.
    int saved = -1;
    ASSERT_TRUE(WithFileSizeLimit(16384, [&] { saved = ed.WriteSourceFile(file.c_str()); }));

    EXPECT_EQ(saved, 0);
    EXPECT_EQ(ed.state.changeCount, 7);
    EXPECT_EQ(ed.status, std::vector<std::string>{"Can't save file"});
    EXPECT_EQ(ReadBytes(file), "old\n");
    EXPECT_EQ(ModeOf(file), 0640);
    // The old file is the only entry: nothing that was half written stays behind.
    EXPECT_EQ(Entries(dir), std::set<std::string>{"main.c"});
}

TEST_F(SourceFileTest, AFolderThatVanishedIsASaveThatFails) {
    fs::create_directory(dir + "/sub");
    std::string path = dir + "/sub/a.c";
    WriteBytes(path, "x\n");
    ASSERT_EQ(ed.ReadSourceFile(path.c_str(), 0), 1);
    // The file was read while its folder existed. The save must report the loss and not make the
    // folder again.
    fs::remove_all(dir + "/sub");
    ed.state.changeCount = 3;
    EXPECT_EQ(ed.WriteSourceFile(path.c_str()), 0);
    EXPECT_EQ(ed.state.changeCount, 3);
    EXPECT_FALSE(fs::exists(dir + "/sub"));
    EXPECT_EQ(ed.WriteSourceFile(dir.c_str()), 0); // a folder is no file to save into
}

TEST_F(SourceFileTest, AReadOnlyFolderIsASaveThatFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    WriteBytes(file, "old\n");
    ::chmod(dir.c_str(), 0555);
    Fill({"new"});
    // An EXPECT and not an ASSERT, so that after a failure the test still goes on to make the
    // folder writable again.
    EXPECT_EQ(ed.WriteSourceFile(file.c_str()), 0);
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(ReadBytes(file), "old\n");
}

TEST_F(SourceFileTest, SavingThroughALinkKeepsLinkAndMode) {
    fs::create_directory(dir + "/real");
    std::string target = dir + "/real/a.c";
    WriteBytes(target, "old\n", 0640);
    // A relative target is resolved from the folder the link is in, not from the working
    // directory.
    fs::create_symlink("real/a.c", dir + "/link.c");
    std::string link = dir + "/link.c";
    ASSERT_EQ(ed.ReadSourceFile(link.c_str(), 0), 1);
    ed.AddLine("more");
    ASSERT_EQ(ed.WriteSourceFile(link.c_str()), 1);
    // A save that put a new file at the link's own path would turn the link into a regular file
    // and leave the target at "old".
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "old\nmore\n");
    EXPECT_EQ(ModeOf(target), 0640);
}

// ---- Backups

TEST_F(SourceFileTest, BackupLifeCycle) {
    Prefs(1, 1);
    ed.state.fileType = 1;
    // CR LF although the preference above writes LF: a copy made from the editor's lines instead
    // of the file's bytes would differ.
    std::string original = "/* date: 1990 */\r\nint x;\r\n";
    WriteBytes(file, original, 0600);
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    // The copy is the file as it was on disk: CR LF and the old date untouched.
    EXPECT_EQ(ReadBytes(file + ".bk0"), original);
    EXPECT_EQ(ModeOf(file + ".bk0"), 0600);
    // Holds the path of the source file, not of its copy. It stays set until a save has turned the
    // ".bk0" into a ".bak", or the backup is dropped.
    EXPECT_EQ(ed.pendingBackup, file);

    ed.AddLine("int y;");
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file + ".bak"), original);
    EXPECT_FALSE(plat::fileExists(file + ".bk0"));
    EXPECT_TRUE(ed.pendingBackup.empty());

    // The second save has no pending copy. The ".bak" therefore still holds the file as it was
    // first opened, not as the first save left it.
    ed.AddLine("int z;");
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file + ".bak"), original);
}

TEST_F(SourceFileTest, NoBackupForBakFilesOrWhenSwitchedOff) {
    Prefs(1, 1);
    // The ".bak" counts anywhere in the file's name, not only at its end.
    std::string bakFile = dir + "/x.bak.c";
    WriteBytes(bakFile, "x\n");
    ASSERT_EQ(ed.ReadSourceFile(bakFile.c_str(), 0), 1);
    EXPECT_FALSE(plat::fileExists(bakFile + ".bk0"));
    EXPECT_TRUE(ed.pendingBackup.empty());
    // Only the file's own name counts, not the folders it lies in.
    fs::create_directory(dir + "/x.bakery");
    std::string inFolder = dir + "/x.bakery/a.c";
    WriteBytes(inFolder, "a\n");
    ASSERT_EQ(ed.ReadSourceFile(inFolder.c_str(), 0), 1);
    EXPECT_EQ(ReadBytes(inFolder + ".bk0"), "a\n");
    EXPECT_EQ(ed.pendingBackup, inFolder);

    Prefs(0, 1);
    WriteBytes(file, "x\n");
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    EXPECT_FALSE(plat::fileExists(file + ".bk0"));
    // The read before this one had left a pending backup for another file. Reading with backups
    // switched off clears it, so a later save does not act on the old name.
    EXPECT_TRUE(ed.pendingBackup.empty());
}

TEST_F(SourceFileTest, TheBackupNeverGoesThroughALinkAndAnOldOneInTheWayIsReported) {
    Prefs(1, 1);
    WriteBytes(file, "int x;\n", 0640);
    std::string mine = dir + "/mine.txt";
    WriteBytes(mine, "precious\n");
    ASSERT_EQ(::symlink(mine.c_str(), (file + ".bk0").c_str()), 0);
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    // Had the copy been written by opening the existing name, it would have followed the link and
    // replaced this text.
    EXPECT_EQ(ReadBytes(mine), "precious\n");
    EXPECT_FALSE(fs::is_symlink(file + ".bk0"));
    EXPECT_EQ(ReadBytes(file + ".bk0"), "int x;\n");
    EXPECT_EQ(ModeOf(file + ".bk0"), 0640);
    EXPECT_TRUE(Notices().empty());

    // An old ".bk0" that cannot be replaced: no backup, and the user hears of it.
    plat::removeFile(file + ".bk0");
    // A folder that is not empty can be neither unlinked nor replaced by renaming a file over it,
    // so the name stays taken.
    fs::create_directories(file + ".bk0/keep");
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    EXPECT_TRUE(ed.pendingBackup.empty());
    EXPECT_TRUE(fs::exists(file + ".bk0/keep"));
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0],
              "No backup copy was made: " + file + ".bk0 could not be replaced (Is a directory).");
    // Nothing of the attempt is left behind.
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"main.c", "main.c.bk0", "mine.txt"}));
}

// In a shared sticky folder another user's link cannot be removed; it must not lead the
// backup to the reader's own file. Needs root, to play both users.
TEST_F(SourceFileTest, AnotherUsersLinkInAStickyFolderNeverLeadsTheBackupAway) {
    if (::geteuid() != 0) GTEST_SKIP() << "playing two users needs root";
    const uid_t reader = 65534;
    // With the sticky bit set, anyone may add entries, but only the owner of an entry or of the
    // folder, or root, may remove or rename it.
    ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
    std::string mine = dir + "/mine.txt";
    WriteBytes(mine, "precious\n");
    WriteBytes(file, "int notes;\n");
    for (const std::string& f : {mine, file})
        ASSERT_EQ(::chown(f.c_str(), reader, reader), 0);
    // The link belongs to root, the other user here.
    ASSERT_EQ(::symlink(mine.c_str(), (file + ".bk0").c_str()), 0);
    // Giving up root cannot be undone, so it happens in a child process and the parent keeps the
    // rights to look at the result.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child cannot report to the parent's test, so it packs its three findings into the exit
    // status. It leaves by _exit, which skips the destructors and so leaves the fixture to the
    // parent.
    if (child == 0) {
        // The group goes first: once the user is no longer root, changing it would be refused. The
        // 100 cannot be mistaken for a result, as those run from 0 to 7.
        if (::setgid(reader) != 0 || ::setuid(reader) != 0) ::_exit(100);
        Prefs(1, 1);
        int read = ed.ReadSourceFile(file.c_str(), 0);
        ::_exit((read == 1 ? 1 : 0) | (ed.pendingBackup.empty() ? 2 : 0) |
                (host.notices.size() == 1 ? 4 : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "1 read, 2 no backup, 4 told";
    EXPECT_EQ(ReadBytes(mine), "precious\n");
    EXPECT_TRUE(fs::is_symlink(file + ".bk0"));
}

TEST_F(SourceFileTest, DropBackupLeavesTheOldBak) {
    Prefs(1, 1);
    WriteBytes(file, "x\n");
    WriteBytes(file + ".bak", "older\n");
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    ASSERT_TRUE(plat::fileExists(file + ".bk0"));
    // Removes the ".bk0" without making it the ".bak": nothing was saved, so the older backup is
    // still the right one.
    ed.DropBackup();
    EXPECT_FALSE(plat::fileExists(file + ".bk0"));
    EXPECT_TRUE(ed.pendingBackup.empty());
    EXPECT_EQ(ReadBytes(file + ".bak"), "older\n");
    ed.DropBackup(); // nothing pending: nothing happens
    EXPECT_EQ(ReadBytes(file + ".bak"), "older\n");
}

TEST_F(SourceFileTest, BakIsReplacedOnlyByACopyThatExists) {
    Prefs(1, 1);
    WriteBytes(file, "x\n");
    WriteBytes(file + ".bak", "older\n");
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    // The backup is still pending by name, but its copy is gone. The save itself succeeds, and the
    // existing ".bak" must not be given up for a file that is not there.
    plat::removeFile(file + ".bk0");
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file + ".bak"), "older\n");
}

TEST_F(SourceFileTest, AFailedSaveLeavesTheBackupsAlone) {
    Prefs(1, 1);
    WriteBytes(file, "x\n");
    WriteBytes(file + ".bak", "older\n");
    ASSERT_EQ(ed.ReadSourceFile(file.c_str(), 0), 1);
    ed.AddLine("y");
    // The error comes when the new text is synced, after its writing, so the save is given up just
    // before it would count.
    plat::injectFileFault(plat::FileStep::sync, EIO);
    EXPECT_EQ(ed.WriteSourceFile(file.c_str()), 0);
    EXPECT_EQ(ReadBytes(file), "x\n");
    EXPECT_EQ(ReadBytes(file + ".bk0"), "x\n");
    EXPECT_EQ(ReadBytes(file + ".bak"), "older\n");
    // Still pending, so that the next save that succeeds can make the ".bak".
    EXPECT_EQ(ed.pendingBackup, file);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"main.c", "main.c.bak", "main.c.bk0"}));

    // The fault struck once and is used up. This save goes through, and the ".bk0" kept from the
    // failed one becomes the ".bak".
    ASSERT_EQ(ed.WriteSourceFile(file.c_str()), 1);
    EXPECT_EQ(ReadBytes(file + ".bak"), "x\n");
    EXPECT_EQ(ReadBytes(file), "x\ny\n");
}

} // namespace
