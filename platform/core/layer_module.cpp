/*
 * Finds a module by the path of the running executable, not by the working directory or the
 * library search path, and loads the first of two candidates that opens.
 */
#include "core/layer_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace winplat {

void* LoadLayerModule(const char* file) {
    char path[4096];
    // readlink writes no terminating null, so the string below takes its length from the result.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return nullptr;
    }
    const std::string executable(path, length);
    const std::string::size_type slash = executable.rfind('/');
    const std::string folder = executable.substr(0, slash);
    const std::string name = executable.substr(slash + 1);
    for (const std::string& candidate :
         {folder + "/" + file, folder + "/../" WINPLAT_MODULE_LIBDIR "/" + name + "/" + file}) {
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return module;
        }
    }
    return nullptr;
}

}  // namespace winplat
