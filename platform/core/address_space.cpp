/*
 * Weighs the address space limit against what the process has mapped at the moment of the call,
 * read afresh each time.
 */
#include "core/address_space.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace winplat {

bool AddressSpaceLeaves(std::size_t room) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return true;
    }
    std::ifstream status("/proc/self/status");
    rlim_t mappedKib = 0;
    for (std::string field; status >> field;) {
        if (field == "VmSize:") {
            status >> mappedKib;
        }
    }
    // VmSize counts units of 1024 bytes, the limit single bytes.
    return mappedKib * 1024 + room <= limit.rlim_cur;
}

}  // namespace winplat
