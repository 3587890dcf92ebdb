// The strings of a list box with its single selection and the first row shown, apart from any
// window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ListBoxModel {
public:
    int count() const { return int(items_.size()); }
    // The string at an index; empty for an index outside the list.
    std::string item(int index) const;
    // Inserts before index (-1 or the count: at the end); returns the index it got, or -1 for an
    // index outside 0..count. A selection at or after the index moves down with its string.
    int insert(int index, std::string_view text);
    // Removes one string; returns the count left, -1 for an index outside the list.
    int remove(int index);
    void reset();

    // The selected index, -1 for none.
    int selection() const { return selection_; }
    // Selects an index (-1: none); 0 for an index outside the list, which changes nothing.
    int select(int index);
    // The first string whose start matches prefix (case-insensitive), searching from after
    // `after` round to it again; -1 when none does.
    int findPrefix(std::string_view prefix, int after = -1) const;

    // The first row shown and the number of whole rows the view holds (at least 1).
    int top() const { return top_; }
    int rows() const { return rows_; }
    void setRows(int rows);
    // Sets the first row shown, kept within 0..count - rows.
    void setTop(int top);
    // Scrolls just enough to show the index.
    void showIndex(int index);
    int maxTop() const;

    // The selection a navigation key gives: up/down by one, a page (the rows shown less one),
    // or the first and last strings. Nothing selected counts as being just above the first.
    enum class Step { Up, Down, PageUp, PageDown, First, Last };
    int stepFrom(Step step) const;

private:
    std::vector<std::string> items_;
    int selection_ = -1;
    int top_ = 0;
    int rows_ = 1;
};

} // namespace plat
