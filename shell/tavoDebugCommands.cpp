// The debugger's commands: Start Debugger (Shift+F5), the breakpoints and the debugger window's
// commands.
#include "shell/tavoApp.h"
#include "shell/tavoCmdWindow.h"
#include "shell/tavoProject.h"

bool tavoDebuggerRunning() {
    return false;
}

// FIXME: the debugger session and window are not built yet; until they are, every debugger
// command says so in the console.
int tavoApp::DebugCommand(tavoCmdWindow*, int) {
    TheProject().sink.AddMessage("The debugger is not available yet.");
    return 0;
}
