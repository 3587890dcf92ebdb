// Help entries and "Send to Browser": documents handed to the desktop's viewer.
#include "shell/HelpFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/Process.h"
#include "shell/tavoPrefs.h"

namespace {

// Finds a document on disk and starts xdg-open on it, telling the user through the host when that
// fails. Help entries and the browser command both go through OpenHelpFile, which joins folder and
// name, lets IsDocumentFile decide, and only then calls OpenDocument. Its true means that the file
// was found, not that a viewer appeared, and OpenHelpEntry relies on this to stop at the first
// place holding the file.
const char* const cantFindHelp =
    "Sorry, Tavo can't find the help file you requested. Please\nuse Options:Tavo command to "
    "set the path to the correct\nhome path for the help files. For example, "
    "\"C:/egcs/zuhelp\" for\nZu and C++ help, or \"C:/jdk1.2/docs\" for Java help. You "
    "can\nalso change the file name with Setup Help.";

constexpr int htmlLanguage = 2;

// Extensions of documents that viewers show and never run.
constexpr std::array<const char*, 18> documentExtensions = {
    "html", "htm", "xhtml", "shtml", "pdf", "txt",  "text", "md",  "markdown",
    "rst",  "chm", "hlp",   "ps",    "dvi", "epub", "djvu", "odt", "rtf"};

std::string Extension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: docs.d/readme has no extension, while
    // docs/A.HTML gives html.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

} // namespace

bool IsDocumentFile(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (::access(path.c_str(), R_OK) != 0) return false;
    std::string ext = Extension(path);
    return std::any_of(documentExtensions.begin(), documentExtensions.end(),
                       [&](const char* known) { return ext == known; });
}

int OpenDocument(const std::string& path) {
    plat::SpawnRequest req;
    // A relative name that starts with '-' must not read as an option.
    req.argv = {"xdg-open", path[0] == '-' ? "./" + path : path};
    int pid = 0;
    // A result of 0 says only that xdg-open started; its later exit status is not looked at here.
    int err = plat::spawnProcess(req, pid);
    if (err == 0) plat::reapLater(pid);
    return err;
}

bool OpenHelpFile(const std::string& name, const std::string& folder, bool notify, ToolHost& host) {
    std::string path = folder;
    if (!folder.empty() && folder.back() != '/') path += '/';
    path += name;
    if (IsDocumentFile(path)) {
        int err = OpenDocument(path);
        if (err == 0) return true;
        host.Notice("Notice",
                    "Unable to start xdg-open to show " + path + ": " + std::strerror(err));
        return true; // found: the other folders are not tried
    }
    if (notify) host.Notice("Can't find help", cantFindHelp);
    return false;
}

bool OpenHelpEntry(int commandId, const tavoPrefs& prefs, ToolHost& host) {
    if (commandId < cmdHelp0 || commandId > cmdHelp9) return false;
    const std::string& entry = prefs.GetHelpEntry(commandId - cmdHelp0);
    // The first '=' splits, so Zu=ref/a=b.html names ref/a=b.html; without one the whole entry is
    // the file.
    size_t eq = entry.find('=');
    std::string file = eq == std::string::npos ? entry : entry.substr(eq + 1);
    // The chain stops at the first find, and only the last call may notify, so a file missing
    // everywhere brings one notice rather than three.
    return OpenHelpFile(file, "", false, host) || OpenHelpFile(file, prefs.helpPath, false, host) ||
           OpenHelpFile(file, prefs.javaPath, true, host);
}

void SendToBrowser(const std::string& fileName, int language, ToolHost& host) {
    if (language != htmlLanguage) {
        host.ShowStatusMessage("HTML files only!");
        return;
    }
    // Saving comes first so that the viewer reads the current text; when it fails, nothing is
    // opened. If xdg-open cannot start, OpenHelpFile has given its own notice and returns true, so
    // this status message stays away.
    if (!host.SaveCurrentFile() || !OpenHelpFile(fileName, "", false, host))
        host.ShowStatusMessage("Couldn't browse file");
}
