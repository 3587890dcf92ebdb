// Keeping the user's text when the IDE ends without the user: signals and a lost display.
#pragma once

// SIGTERM and SIGHUP end the IDE through its loop with recovery copies; an exit that is not
// the ordinary end (Xlib ends the program when the display goes) writes them too.
void tavoInstallEndHandlers();
// The ordinary end was reached: nothing more to keep.
void tavoEndedCleanly();
