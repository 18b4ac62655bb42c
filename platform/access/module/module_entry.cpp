// The accessibility module's entry: the loop source that joins the bus and serves it.
#include <atk-bridge.h>

#include <memory>
#include <string>

#include "access/access_port.h"
#include "access/module/accessibles.h"
#include "access/module/bus_presence.h"
#include "access/module/main_context_source.h"
#include "access/module/request_guard.h"
#include "access/module/toolkit.h"
#include "access/module/window_mirror.h"

namespace winplat::access {
namespace {

// Keeps the objects in step before each wait and hands the bridge's connection to it.
class AccessSource : public user::LoopSource {
  public:
    AccessSource(std::unique_ptr<MainContextSource> context, std::unique_ptr<WindowMirror> mirror)
        : context_(std::move(context)), mirror_(std::move(mirror)) {}

    void Prepare(std::vector<pollfd>& descriptors, int& milliseconds) override {
        const int settle = mirror_->Refresh();
        context_->Prepare(descriptors, milliseconds);
        milliseconds = user::ShorterWait(milliseconds, settle);
    }

    void Dispatch(std::span<const pollfd> descriptors) override { context_->Dispatch(descriptors); }

  private:
    std::unique_ptr<MainContextSource> context_;
    std::unique_ptr<WindowMirror> mirror_;
};

user::LoopSource* Start(const LayerPort& layer, std::string programName) {
    if (!AccessibilityBusPresent()) {
        return nullptr;
    }
    AtkObject* application = NewApplication(programName);
    InstallToolkit(application);
    auto context = std::make_unique<MainContextSource>();
    int count = 1;
    char* arguments[] = {programName.data(), nullptr};
    char** vector = arguments;
    if (atk_bridge_adaptor_init(&count, &vector) != 0) {
        return nullptr;
    }
    GuardRequests();
    layer.listenToKeys(KeyTakenByListeners);
    // Never destroyed, as the layer's other globals: the bus stays joined until the process ends.
    return new AccessSource(std::move(context), std::make_unique<WindowMirror>(layer, application));
}

}  // namespace
}  // namespace winplat::access

extern "C" __attribute__((visibility("default"))) winplat::user::LoopSource* winplat_access_start(
    const winplat::access::LayerPort* layer, const char* programName) {
    return winplat::access::Start(*layer, programName);
}
