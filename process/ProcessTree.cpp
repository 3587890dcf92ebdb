// Walking /proc for a child's descendants and their process groups.
#include "process/ProcessTree.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <map>
#include <string>

namespace {

// Finds the process groups that a child's descendants have formed and later kills those still led
// by the same process. processGroupsBelow walks one snapshot of /proc from parent to child,
// addProcessGroups merges the marks, and killProcessGroups reads each leader again before
// signalling. A mark pairs the group with its leader's start time because the system reuses
// process numbers. The groups must be collected while the child lives, since orphans get another
// parent.
struct ProcInfo {
    int ppid = 0;
    int pgid = 0;
    std::uint64_t start = 0;
};

// Fields of /proc/PID/stat after the command name, which stands in parentheses and may hold
// blanks or parentheses itself: state ppid pgrp ... starttime (the 20th after the name).
bool readStat(int pid, ProcInfo& info) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    // The last ')' ends the name: in "42 (a) b) S 1 42" the fields start at S.
    const char* p = std::strrchr(buf, ')');
    if (!p) return false;
    char state = 0;
    unsigned long long start = 0;
    int got = std::sscanf(p + 1,
                          " %c %d %d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                          "%*d %*d %llu",
                          &state, &info.ppid, &info.pgid, &start);
    info.start = start;
    // A zombie counts as gone, both in the snapshot and when a leader is checked before the kill.
    return got == 4 && state != 'Z';
}

std::map<int, ProcInfo> allProcesses() {
    std::map<int, ProcInfo> procs;
    DIR* d = ::opendir("/proc");
    if (!d) return procs;
    while (dirent* e = ::readdir(d)) {
        if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
        int pid = std::atoi(e->d_name);
        ProcInfo info;
        // A process that ended since the folder was listed fails to read and is left out.
        if (readStat(pid, info)) procs[pid] = info;
    }
    ::closedir(d);
    return procs;
}

} // namespace

std::vector<ProcessGroupMark> processGroupsBelow(int pid) {
    std::vector<ProcessGroupMark> groups;
    if (pid <= 0) return groups;
    std::map<int, ProcInfo> procs = allProcesses();
    auto self = procs.find(pid);
    if (self == procs.end()) return groups;
    int ownGroup = self->second.pgid;
    std::vector<int> todo{pid};
    while (!todo.empty()) {
        int parent = todo.back();
        todo.pop_back();
        for (auto& [child, info] : procs) {
            if (info.ppid != parent) continue;
            todo.push_back(child);
            auto leader = procs.find(info.pgid);
            // The child's own group is left out, and a group without a living leader has no start
            // time to mark. Such descendants are still walked, as they were queued above. If 100
            // leads its own group and its child 120 leads group 120, only 120 is added.
            if (info.pgid == ownGroup || leader == procs.end()) continue;
            addProcessGroups(groups, {{info.pgid, leader->second.start}});
        }
    }
    return groups;
}

void addProcessGroups(std::vector<ProcessGroupMark>& list,
                      const std::vector<ProcessGroupMark>& more) {
    for (const ProcessGroupMark& m : more)
        if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
}

void killProcessGroups(const std::vector<ProcessGroupMark>& groups) {
    for (const ProcessGroupMark& g : groups) {
        ProcInfo info;
        // The negative number sends the signal to the whole group.
        if (readStat(g.pgid, info) && info.start == g.leaderStart && info.pgid == g.pgid)
            ::kill(-g.pgid, SIGKILL);
    }
}
