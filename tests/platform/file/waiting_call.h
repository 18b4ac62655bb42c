// Where a thread of a process waits: the system call it sleeps in, as /proc shows it, for tests
// that must know a read has reached its wait before they act.
#pragma once

#include <sys/syscall.h>

#include <filesystem>
#include <fstream>

namespace filetest {

struct WaitingCall {
    long number = -1;  // -1 while the thread runs
    unsigned long first = 0;
    unsigned long second = 0;
};

// The call of the thread whose folder is `task` (/proc/PID/task/TID).
inline WaitingCall CallOf(const std::filesystem::path& task) {
    WaitingCall call;
    std::ifstream(task / "syscall") >> call.number >> std::hex >> call.first >> call.second;
    return call;
}

// Whether the call is a poll (its first two arguments: the descriptors and their number), where a
// read of the layer waits for its data.
inline bool IsPoll(const WaitingCall& call) {
#ifdef SYS_poll
    if (call.number == SYS_poll) {
        return true;
    }
#endif
    return call.number == SYS_ppoll;
}

}  // namespace filetest
