// The object and target folders made before a build: inside the project's folder only.
#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "project/BuildFolders.h"
#include "project/CppProject.h"

namespace {

using namespace projtest;

// Checks that createBuildFolders makes the object and target folders a project names, and refuses
// paths that lead out of the project's folder. A test calls make(), which sets both folder names,
// empties the sink and runs the function, so the messages read afterwards belong to that call
// alone.
class BuildFoldersTest : public ProjectFileTest {
protected:
    void SetUp() override {
        ProjectFileTest::SetUp();
        projectFile = dir / "p/demo.tpj";
        // Writing the file also creates its folder, which must exist before a test can put a link
        // into it.
        writeFile(projectFile, "x\n");
    }
    int make(const std::string& obj, const std::string& bin) {
        p.objDir = obj;
        p.binDir = bin;
        sink.lines.clear();
        return createBuildFolders(p, projectFile, &sink);
    }

    CppProject p;
    std::string projectFile;
};

TEST_F(BuildFoldersTest, MissingFoldersInsideTheProjectAreMadeAndTold) {
    EXPECT_EQ(make("obj", "out/bin"), 1);
    EXPECT_TRUE(fs::is_directory(dir / "p/obj"));
    EXPECT_TRUE(fs::is_directory(dir / "p/out/bin"));
    EXPECT_TRUE(sink.has("Created the object folder " + dir.path + "/p/obj.")) << sink.all();
    EXPECT_TRUE(sink.has("Created the target folder " + dir.path + "/p/out/bin."));
    // Once they are there, or for the project's own folder and make variables, nothing is said.
    EXPECT_EQ(make("obj", "."), 1);
    // A name with a make variable counts as success, yet no folder with that literal name may
    // appear.
    EXPECT_EQ(make("$(OBJ)/x", "./"), 1);
    EXPECT_TRUE(sink.lines.empty()) << sink.all();
    EXPECT_FALSE(fs::exists(dir / "p/$(OBJ)"));
}

TEST_F(BuildFoldersTest, FoldersOutsideTheProjectAreNeverMade) {
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink(dir / "elsewhere", dir / "p/link");
    // Two of these look harmless as text: link/obj lands in elsewhere/obj through the symlink, and
    // sub/../../up climbs to up, beside the project's folder.
    for (const std::string& obj : {std::string("../outside"), dir.path + "/abs-obj",
                                   std::string("link/obj"), std::string("sub/../../up")}) {
        EXPECT_EQ(make(obj, "."), 0) << obj;
        EXPECT_NE(sink.all().find("lies outside the project's folder; it was not created."),
                  std::string::npos)
            << sink.all();
    }
    EXPECT_FALSE(fs::exists(dir / "outside"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere/obj"));
    EXPECT_FALSE(fs::exists(dir / "up"));
    EXPECT_FALSE(fs::exists(dir / "abs-obj"));
}

TEST_F(BuildFoldersTest, AFileInTheWayIsReported) {
    writeFile(dir / "p/obj", "not a folder\n");
    // One folder in error makes the result 0, even though the other one is created.
    EXPECT_EQ(make("obj", "bin"), 0);
    EXPECT_TRUE(sink.has("ERROR - the object folder " + dir.path + "/p/obj is not a folder."));
    // The other folder is still made.
    EXPECT_TRUE(fs::is_directory(dir / "p/bin"));
}

} // namespace
