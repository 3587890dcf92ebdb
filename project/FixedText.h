// A text held in a fixed buffer, for the project fields that have a fixed size.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Holds at most N - 1 characters and a NUL. Every copy into it is bounded: a longer text is cut
// at the limit, so a text from a file or a dialog can never write past the buffer.
template <size_t N> class FixedText {
public:
    static constexpr size_t limit = N - 1;

    FixedText() { buf[0] = '\0'; }
    FixedText(std::string_view s) { set(s); }
    FixedText& operator=(std::string_view s) {
        set(s);
        return *this;
    }

    // Copies s, cut at the limit and at its first NUL. True when nothing was cut.
    bool set(std::string_view s) {
        size_t n = s.size() < limit ? s.size() : limit;
        const void* nul = std::memchr(s.data(), '\0', n);
        if (nul) n = static_cast<size_t>(static_cast<const char*>(nul) - s.data());
        std::memcpy(buf, s.data(), n);
        buf[n] = '\0';
        return n == s.size();
    }

    const char* c_str() const { return buf; }
    std::string str() const { return buf; }
    std::string_view view() const { return buf; }
    size_t size() const { return std::strlen(buf); }
    bool empty() const { return buf[0] == '\0'; }
    void clear() { buf[0] = '\0'; }

    bool operator==(std::string_view s) const { return view() == s; }
    bool operator==(const FixedText& o) const { return view() == o.view(); }

private:
    char buf[N];
};
