// The default dialog host used before the window system provides one.
#include "zu/dialog/zuDialogHost.h"

#include <cstdio>

namespace {

class StderrHost : public zuDialogHost {
public:
    int ShowDialog(const char*, const CommandObject*, zuDialogValues&, const char*) override {
        return zuIdCancel;
    }
    void Notice(const char* title, const char* message) override {
        std::fprintf(stderr, "%s: %s\n", title, message);
    }
};

StderrHost defaultHost;
zuDialogHost* installed = nullptr;

} // namespace

zuDialogHost& zuTheDialogHost() {
    return installed ? *installed : defaultHost;
}

void zuSetDialogHost(zuDialogHost* host) {
    installed = host;
}
