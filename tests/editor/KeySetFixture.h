// What the key set tests share: keys typed in the replay notation, and the answer a user gives
// the file dialog of a set's buffer commands.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zu/ScriptedDialogHost.h"
#include "zu/app/zuKeyNotation.h"
#include "zu/textedit/zuTextEditor.h"

namespace keysettest {

// Types the keys into the editor; the result of the last one.
inline int TypeKeys(zuTextEditor& ed, const std::string& notation) {
    std::vector<zuKeyStroke> keys;
    EXPECT_TRUE(zuParseKeys(notation, keys)) << notation;
    int result = 0;
    for (const zuKeyStroke& k : keys)
        result = ed.EditKeyIn(static_cast<int>(k.key), k.shift);
    return result;
}

// OK on the file dialog with this name in its name field, and this filter chosen when one is
// given; nameId and filterId are the set's own item ids.
inline ScriptedReply FileChoice(int nameId, int filterId, const std::string& path,
                                int filter = -1) {
    ScriptedReply reply{zuIdOk, {}, {{nameId, path}}};
    if (filter >= 0) reply.values[filterId] = filter;
    return reply;
}

} // namespace keysettest
