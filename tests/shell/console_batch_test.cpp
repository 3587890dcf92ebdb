// Messages appended to the console in one batch end exactly as when appended one by one.
#include "IdeFixture.h"
#include "shell/MessageWrap.h"

namespace {

// Holds two shortcuts to the results of the plain way: counting wrapped lines against really
// wrapping them, and appending a batch against appending each message. The batch test starts the
// IDE once and fills the same console twice for each case, comparing the full text.
TEST(WrappedLineCount, MatchesTheWrapping) {
    for (int width : {8, 13, 80})
        for (size_t n = 0; n < 300; ++n)
            for (char first : {'>', ' ', 'x'}) {
                // The trailing blanks and line ends check that the count treats them just as the
                // wrapping does.
                std::string text = std::string(1, first) + std::string(n, 'a') + "  \t\r\n";
                EXPECT_EQ(tavoWrappedLineCount(text, width), WrapMessage(text, width).size())
                    << width << " " << n << " " << first;
            }
    // An empty message still takes up one line.
    EXPECT_EQ(tavoWrappedLineCount("", 80), 1u);
}

// Message i: short, or long enough to wrap into several lines now and then.
std::string Message(int i) {
    std::string m = "> line " + std::to_string(i);
    if (i % 7 == 0) m += " " + std::string(size_t(150 + i % 300), 'w');
    // This replaces the text built so far, so a multiple of both 7 and 11, such as 77, gets the
    // error form.
    if (i % 11 == 0) m = "  ! src/a.c:" + std::to_string(i) + ": error: " + std::string(90, 'e');
    return m;
}

TEST_F(IdeTest, ABatchOfMessagesLeavesTheConsoleAsOneByOneWould) {
    Start();
    tavoCmdWindow* c = app->consoleWindow;
    struct Case {
        int before;
        int batch;
    };
    for (Case k : {Case{0, 10}, Case{0, 998}, Case{700, 600}, Case{1000, 1}, Case{990, 1500},
                   Case{0, 2600}, Case{300, 40000}}) {
        std::vector<std::string> batch;
        for (int i = 0; i < k.batch; ++i)
            batch.push_back(Message(i));
        // Both ways must start from the same contents, so the console is cleared and given its old
        // lines again before each.
        auto fill = [&] {
            c->ClearMessages();
            for (int i = 0; i < k.before; ++i)
                c->AppendMessage("old " + std::to_string(i));
        };
        fill();
        for (const std::string& m : batch)
            c->AppendMessage(m);
        std::string oneByOne = ConsoleText();
        fill();
        EXPECT_TRUE(c->AppendMessages(batch));
        EXPECT_EQ(ConsoleText(), oneByOne) << k.before << " + " << k.batch;
        // The batch must also leave the cursor on the last line.
        EXPECT_EQ(c->Editor().CurLine(), c->Editor().LastLine());
    }
}

} // namespace
