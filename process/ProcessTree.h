// Finding the process groups a child's descendants lead, so that ending a debugger also ends
// the program it debugs, which the debugger puts into a process group of its own.
#pragma once
#include <cstdint>
#include <vector>

// A process group led by a process of a known start, so that a group whose number has since
// been given to another process is never touched.
struct ProcessGroupMark {
    int pgid = 0;
    std::uint64_t leaderStart = 0; // the leader's start time in clock ticks since boot
    bool operator==(const ProcessGroupMark& o) const {
        return pgid == o.pgid && leaderStart == o.leaderStart;
    }
};

// The groups, other than pid's own, that pid's descendants belong to and whose leaders still
// run. Read from /proc; empty where it cannot be read.
std::vector<ProcessGroupMark> processGroupsBelow(int pid);
// Adds the marks that are not in list yet.
void addProcessGroups(std::vector<ProcessGroupMark>& list,
                      const std::vector<ProcessGroupMark>& more);
// Ends (SIGKILL) every group whose leader is still the process of the mark.
void killProcessGroups(const std::vector<ProcessGroupMark>& groups);
