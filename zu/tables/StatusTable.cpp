// The conversion of status-bar fields into boxed-label command rows.
#include "zu/tables/StatusTable.h"

int zuStatusSpecLength(const StatusSpec* spec) {
    int n = 0;
    while (spec && spec[n].text)
        ++n;
    return n;
}

zuStatusBarTable::zuStatusBarTable(const StatusSpec* spec) {
    const int n = zuStatusSpecLength(spec);
    // The texts are all copied before any row points at them, so no pointer sees them move.
    texts_.reserve(n);
    for (int i = 0; i < n; ++i)
        texts_.emplace_back(spec[i].text);
    rows_.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const StatusSpec& field = spec[i];
        rows_.push_back(CommandObject{CmdKind::BoxedLabel, field.id, 0, texts_[i].c_str(), nullptr,
                                      field.attrs, field.sensitive, 0, 0, 0, field.width, nullptr});
    }
    rows_.push_back(CommandObject{});
}
