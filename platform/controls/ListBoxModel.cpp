// The list box's strings, selection and scroll position.
#include "platform/controls/ListBoxModel.h"

#include <algorithm>
#include <cctype>

namespace plat {

// Keeps the strings, the selection and the first shown row consistent without knowing any window.
// Changes that could leave the top row too far down go through setTop, which clamps it, and the
// control must supply the row count through setRows before scrolling means anything. Out-of-range
// indexes are refused rather than corrected, except for scroll positions and key steps.
std::string ListBoxModel::item(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)] : std::string();
}

int ListBoxModel::insert(int index, std::string_view text) {
    if (index == -1) index = count();
    if (index < 0 || index > count()) return -1;
    items_.insert(items_.begin() + index, std::string(text));
    // The selection stays with its string: with 2 selected, inserting at 1 makes it 3.
    if (selection_ >= index) ++selection_;
    return index;
}

int ListBoxModel::remove(int index) {
    if (index < 0 || index >= count()) return -1;
    items_.erase(items_.begin() + index);
    if (selection_ == index)
        selection_ = -1;
    else if (selection_ > index)
        --selection_;
    // A shorter list may no longer reach the old top: 5 strings in 3 rows at top 2 become 4
    // strings, and the top drops to 1.
    setTop(top_);
    return count();
}

void ListBoxModel::reset() {
    items_.clear();
    selection_ = -1;
    top_ = 0;
}

int ListBoxModel::select(int index) {
    if (index < -1 || index >= count()) return 0;
    selection_ = index;
    if (index >= 0) showIndex(index);
    return 1;
}

int ListBoxModel::findPrefix(std::string_view prefix, int after) const {
    int n = count();
    if (n == 0) return -1;
    auto matches = [&](const std::string& s) {
        if (s.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) !=
                std::tolower(static_cast<unsigned char>(prefix[i])))
                return false;
        return true;
    };
    int start = after < -1 || after >= n ? -1 : after;
    for (int k = 1; k <= n; ++k) {
        // With 4 strings and after = 2 the order is 3, 0, 1, 2, so the starting string is tried
        // last.
        int i = (start + k) % n;
        if (matches(items_[size_t(i)])) return i;
    }
    return -1;
}

void ListBoxModel::setRows(int rows) {
    rows_ = std::max(1, rows);
    setTop(top_);
}

int ListBoxModel::maxTop() const {
    return std::max(0, count() - rows_);
}

void ListBoxModel::setTop(int top) {
    top_ = std::clamp(top, 0, maxTop());
}

void ListBoxModel::showIndex(int index) {
    if (index < top_)
        setTop(index);
    else if (index >= top_ + rows_)
        setTop(index - rows_ + 1);
}

int ListBoxModel::stepFrom(Step step) const {
    int n = count();
    if (n == 0) return -1;
    int page = std::max(1, rows_ - 1);
    int s = selection_;
    switch (step) {
    case Step::Up:
        s = s < 0 ? 0 : s - 1;
        break;
    case Step::Down:
        s = s + 1;
        break;
    case Step::PageUp:
        s = s < 0 ? 0 : s - page;
        break;
    case Step::PageDown:
        // With 5 rows a page is 4, so from no selection this lands on index 3.
        s = s < 0 ? page - 1 : s + page;
        break;
    case Step::First:
        s = 0;
        break;
    case Step::Last:
        s = n - 1;
        break;
    }
    // Steps past either end stop there; nothing wraps.
    return std::clamp(s, 0, n - 1);
}

} // namespace plat
