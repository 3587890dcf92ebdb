// The named item every application and window object derives from.
#pragma once
#include <string>

class zuBaseItem {
public:
    // The name is copied, so the caller's text may go at once.
    explicit zuBaseItem(const char* name) : name(name ? name : "") {}
    virtual ~zuBaseItem() = default;
    const char* Name() const { return name.c_str(); }

protected:
    std::string name;
    int flag = 0;
};
