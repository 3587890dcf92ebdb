// The CLIPBOARD selection in both directions: owning it for the text we copy, and asking its
// owner for the text we paste, as UTF8_STRING or STRING.
#pragma once

#include "platform/backend/x11/X11Connection.h"

#include <list>
#include <string>
#include <string_view>

namespace plat::x11 {

class Clipboard {
public:
    explicit Clipboard(Connection& conn) : conn(conn) {}

    // Takes the selection for the text (Windows-1252, LF lines); 1 when the server made us the
    // owner.
    int set(std::string_view text);
    // The selection's text as Windows-1252 with LF lines: our own when we own it, else asked of
    // the owner, waiting at most a bounded time. 0 when there is no text.
    int get(std::string& text);
    // Whether some client offers text now.
    bool has();

    // Events of the helper window that belong to the selection.
    void onRequest(const XSelectionRequestEvent& req);
    void onClear(const XSelectionClearEvent& ev);
    // A property change of another client's window: the deletion by which a requestor asks
    // for the next piece of a large text. True when it belonged to a transfer of ours.
    bool onProperty(const XPropertyEvent& ev);

private:
    bool owned() const;
    bool convert(Atom target, std::string& bytes, Atom& type, int waitMs);
    bool waitFor(int type, Atom property, XEvent& ev, long long deadline);
    bool readProperty(Atom property, std::string& bytes, Atom& type);
    bool readIncremental(std::string& bytes, int waitMs);
    Atom answer(const XSelectionRequestEvent& req, Atom target, Atom property);
    void startIncremental(::Window requestor, Atom property, Atom type, std::string bytes);
    void dropStaleTransfers();

    // A text too large for one request, going to a requestor in pieces.
    struct Transfer {
        ::Window requestor;
        Atom property;
        Atom type;
        std::string bytes;
        size_t sent = 0;
        long long lastMs = 0; // when the requestor last asked for a piece
    };
    std::list<Transfer> transfers;

    Connection& conn;
    std::string ownText; // what we offer while we own the selection
    bool owner = false;
    Time ownedSince = CurrentTime;
};

} // namespace plat::x11
