// A limit on this process's address space just above what it has mapped, for the tests of calls
// that must fail, not throw, when memory runs out.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

// A sanitizer's runtime maps memory of its own at any time: under a limit on the address space it
// fails before the call under test does.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DUBLOREX_SANITIZER_MAPS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DUBLOREX_SANITIZER_MAPS 1
#endif

namespace platform_test {

// The bytes of address space that this process has mapped now.
inline rlim_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    rlim_t kib = 0;
    for (std::string field; status >> field;) {
        if (field == "VmSize:") {
            status >> kib;
        }
    }
    return kib * 1024;
}

// While it holds, no new mapping larger than 64 KiB can be had; Lift (or the end of its scope)
// gives the old limit back.
class TightAddressSpace {
  public:
    TightAddressSpace() {
        if (getrlimit(RLIMIT_AS, &before_) != 0) {
            return;
        }
        rlimit tight = before_;
        tight.rlim_cur = MappedBytes() + 64 * 1024;
        holds_ = setrlimit(RLIMIT_AS, &tight) == 0;
    }
    ~TightAddressSpace() { Lift(); }
    TightAddressSpace(const TightAddressSpace&) = delete;
    TightAddressSpace& operator=(const TightAddressSpace&) = delete;

    bool Holds() const { return holds_; }

    void Lift() {
        if (holds_) {
            setrlimit(RLIMIT_AS, &before_);
            holds_ = false;
        }
    }

  private:
    rlimit before_{};
    bool holds_ = false;
};

}  // namespace platform_test
