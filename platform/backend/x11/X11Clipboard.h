// A selection (CLIPBOARD, or PRIMARY for the text last selected) in both directions: owning it
// for the text we offer, and asking its owner for the text we paste, as UTF8_STRING or STRING.
#pragma once

#include "platform/backend/x11/X11Connection.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace plat::x11 {

class Clipboard {
public:
    // The CLIPBOARD selection unless another is named.
    explicit Clipboard(Connection& conn, Atom selection = None);

    // Takes the selection for the text (Windows-1252, LF lines); 1 when the server made us the
    // owner.
    int set(std::string_view text);
    // The selection's text as Windows-1252 with LF lines: our own when we own it, else asked of
    // the owner. 1 with the text; 0 when there is none; -1 when the owner did not send it
    // whole within the time a paste may take.
    int get(std::string& text);
    // The same in UTF-8, which other clients are given as it is.
    int setUtf8(std::string_view text);
    int getUtf8(std::string& text);
    // Whether some client offers text now.
    bool has();

    // Events of the helper window; each selection takes only those that name it.
    void onRequest(const XSelectionRequestEvent& req);
    void onClear(const XSelectionClearEvent& ev);
    // A property change of another client's window: the deletion by which a requestor asks
    // for the next piece of a large text. True when it belonged to a transfer of ours.
    bool onProperty(const XPropertyEvent& ev);
    // The large texts going out in pieces now.
    size_t transfersInFlight() const { return transfers.size(); }

private:
    using Bytes = std::shared_ptr<const std::string>;
    enum class Got { text, none, late };

    Atom selection() const;
    bool owned() const;
    Got convert(Atom target, std::string& bytes, Atom& type, long long deadline);
    bool waitFor(int type, Atom property, XEvent& ev, long long deadline);
    bool readProperty(Atom property, std::string& bytes, Atom& type);
    Got readIncremental(std::string& bytes, long long deadline);
    Atom answer(const XSelectionRequestEvent& req, Atom target, Atom property);
    Bytes converted(bool latin1);
    void startIncremental(::Window requestor, Atom property, Atom type, Bytes bytes);
    void dropStaleTransfers();
    void release(::Window requestor);

    // A text too large for one request, going to a requestor in pieces. Every transfer of
    // one ownership shares the one converted text.
    struct Transfer {
        ::Window requestor;
        Atom property;
        Atom type;
        Bytes bytes;
        size_t sent = 0;
        long long lastMs = 0; // when the requestor last asked for a piece
    };
    std::list<Transfer> transfers;

    Connection& conn;
    Atom named;               // None for CLIPBOARD
    std::string ownText;      // what we offer while we own the selection, in UTF-8
    Bytes ownUtf8, ownLatin1; // ownText converted, made on the first request that needs it
    bool owner = false;
    Time ownedSince = CurrentTime;
};

} // namespace plat::x11
