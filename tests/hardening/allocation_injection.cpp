#include "allocation_injection.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "replaced_allocation.h"

namespace {

// What the replaced operator new reads and what it leaves for the parent: in memory shared by the
// parent and its children, made before the first fork.
struct Injection {
    std::atomic<bool> armed{false};
    std::atomic<long> counted{0};
    long failAt = 0;  // 0: none fails
    pthread_t testThread{};
    // The calls the failed allocation was made from, innermost first.
    int frames = 0;
    void* addresses[48] = {};
};

// Made before the first fork, by the first run.
Injection* injection = nullptr;

bool ShouldFail() {
    Injection* shared = injection;
    if (shared == nullptr || !shared->armed.load(std::memory_order_acquire) ||
        pthread_equal(pthread_self(), shared->testThread)) {
        return false;
    }
    const long n = shared->counted.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n != shared->failAt) {
        return false;
    }
    shared->frames = backtrace(shared->addresses, 48);
    return true;
}

}  // namespace

bool AllocationFails() noexcept {
    return ShouldFail();
}

namespace allocations {

void Arm() {
    injection->armed.store(true, std::memory_order_release);
}

long Counted() {
    return injection->counted.load();
}

std::string RunInChild(long failAt, void* report, std::size_t size,
                       const std::function<void(void*)>& run, std::chrono::seconds limit) {
    if (injection == nullptr) {
        void* shared = mmap(nullptr, sizeof(Injection), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED) {
            return "no shared memory";
        }
        injection = new (shared) Injection();
        // The first backtrace loads the unwinder: done here, not in the failing call.
        void* frames[4];
        backtrace(frames, 4);
    }
    injection->armed = false;
    injection->counted = 0;
    injection->failAt = failAt;
    injection->frames = 0;
    injection->testThread = pthread_self();
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        run(report);
        const ssize_t written = write(channel[1], report, size);
        std::fflush(nullptr);
        _exit(written == static_cast<ssize_t>(size) ? 0 : 1);
    }
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        return "no child";
    }
    // A child that outlives its limit hangs somewhere its own waits do not reach.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(channel[0]);
            return "the run hung";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const ssize_t got = read(channel[0], report, size);
    close(channel[0]);
    if (got == static_cast<ssize_t>(size)) {
        return "";
    }
    return WIFSIGNALED(status) ? "the run died of signal " + std::to_string(WTERMSIG(status))
                               : "the run ended with status " + std::to_string(WEXITSTATUS(status));
}

// The functions the failed allocation was called from, innermost first, past the allocation's
// own frames: what says which call let the failure through. addr2line names the frames of this
// binary, static and inlined functions too; those of the libraries are left out.
std::string ChainOfFailure() {
    static constexpr char kAnonymous[] = "(anonymous namespace)::";
    std::string offsets;
    for (int i = 0; i < injection->frames; ++i) {
        Dl_info info{};
        char* address = static_cast<char*>(injection->addresses[i]) - (i == 0 ? 0 : 1);
        if (dladdr(address, &info) == 0 || info.dli_fname == nullptr ||
            std::string(info.dli_fname).find(".so") != std::string::npos) {
            continue;
        }
        char offset[32];
        std::snprintf(offset, sizeof offset, " %#lx",
                      static_cast<unsigned long>(address - static_cast<char*>(info.dli_fbase)));
        offsets += offset;
    }
    std::vector<std::string> names;
    if (!offsets.empty()) {
        const std::string command =
            "addr2line -f -C -i -e /proc/" + std::to_string(getpid()) + "/exe" + offsets;
        if (FILE* output = popen(command.c_str(), "r")) {
            char line[4096];
            for (bool name = true; std::fgets(line, sizeof line, output) != nullptr; name = !name) {
                if (name) {
                    std::string text(line, std::strcspn(line, "\n"));
                    for (std::size_t at; (at = text.find(kAnonymous)) != std::string::npos;) {
                        text.erase(at, sizeof kAnonymous - 1);
                    }
                    names.push_back(text.substr(0, text.find('(', 1)));
                }
            }
            pclose(output);
        }
    }
    std::string chain;
    int shown = 0;
    for (const std::string& name : names) {
        if (shown == 14) {
            break;
        }
        if (name.find("operator new") != std::string::npos ||
            name.find("ShouldFail") != std::string::npos || name == "AllocationFails" ||
            name.find("AllocateOr") != std::string::npos ||
            name.find("std::") != std::string::npos ||
            name.find("__gnu_cxx::") != std::string::npos) {
            continue;
        }
        chain += (chain.empty() ? "" : " < ") + name;
        ++shown;
        // Past these the calls are the test driver's or the thread's start.
        if (name == "WinMain" || name == "CompareThreadProc") {
            break;
        }
    }
    return chain;
}

}  // namespace allocations
