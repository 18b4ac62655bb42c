// The layer's side of the accessibility service: the loop source that, at the window's thread's
// first wait, loads the accessibility module where a session could have a bus, and then hands the
// loop's turns to the module's source.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "access/access.h"
#include "access/access_port.h"
#include "core/address_space.h"
#include "core/environment.h"
#include "core/layer_module.h"
#include "core/out_of_memory.h"

namespace winplat::access {
namespace {

// Only a session bus, or an accessibility bus named outright, can lead to an accessibility bus;
// NO_AT_BRIDGE=1 keeps the program off it, as every toolkit does.
bool SessionMayHaveBus() {
    const char* off = std::getenv("NO_AT_BRIDGE");
    if (off != nullptr && std::strcmp(off, "1") == 0) {
        return false;
    }
    return NonEmptyVariable("AT_SPI_BUS_ADDRESS") || NonEmptyVariable("DBUS_SESSION_BUS_ADDRESS");
}

// The most address space that the module may take to load and join the bus: 7 MiB (ATK, the
// bridge, GLib, libdbus), so about four times that. GLib aborts, by design, when a block cannot be
// had: with less room the module is not loaded, and the windows are not offered to screen readers.
constexpr std::size_t kModuleRoom = std::size_t{32} << 20;

class ModuleLoader : public user::LoopSource {
  public:
    explicit ModuleLoader(std::string programName) : programName_(std::move(programName)) {}

    void Prepare(std::vector<pollfd>& descriptors, int& milliseconds) override {
        if (!looked_) {
            looked_ = true;
            // Without the memory to load the module the windows go without it.
            source_ = MadeUnlessOutOfMemory([this] { return Load(); }).value_or(nullptr);
        }
        if (source_ != nullptr) {
            source_->Prepare(descriptors, milliseconds);
        }
    }

    void Dispatch(std::span<const pollfd> descriptors) override {
        if (source_ != nullptr) {
            source_->Dispatch(descriptors);
        } else {
            user::RemoveLoopSource(*this);
        }
    }

  private:
    user::LoopSource* Load() const {
        if (!SessionMayHaveBus()) {
            return nullptr;
        }
        if (!AddressSpaceLeaves(kModuleRoom)) {
            std::fputs(
                "winplat: too little memory for the accessibility module: the windows are "
                "not offered to screen readers\n",
                stderr);
            return nullptr;
        }
        void* module = LoadLayerModule(kModuleFile);
        auto start = module != nullptr ? reinterpret_cast<ModuleStart>(dlsym(module, kModuleStart))
                                       : nullptr;
        return start != nullptr ? start(&Layer(), programName_.c_str()) : nullptr;
    }

    std::string programName_;
    bool looked_ = false;
    user::LoopSource* source_ = nullptr;
};

}  // namespace

void ServeAccessibility(const std::string& programName) {
    // Never destroyed, as the layer's other globals.
    user::AddLoopSource(*new ModuleLoader(programName));
}

}  // namespace winplat::access
