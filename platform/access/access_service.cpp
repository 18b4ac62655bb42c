#include <atk-bridge.h>

#include <memory>
#include <string>

#include "access/access.h"
#include "access/accessibles.h"
#include "access/bus_presence.h"
#include "access/main_context_source.h"
#include "access/toolkit.h"
#include "access/window_mirror.h"
#include "user/loop_source.h"
#include "user/message_queue.h"

namespace winplat::access {
namespace {

// Joins the bus at its first turn, then keeps the objects in step before each wait and hands the
// bridge's connection to it. Without a bus it takes itself away after that turn.
class AccessSource : public user::LoopSource {
  public:
    explicit AccessSource(std::string programName) : programName_(std::move(programName)) {}

    void Prepare(std::vector<pollfd>& descriptors, int& milliseconds) override {
        if (!looked_) {
            looked_ = true;
            Start();
        }
        if (!mirror_) {
            return;
        }
        const int settle = mirror_->Refresh();
        context_->Prepare(descriptors, milliseconds);
        if (settle >= 0 && (milliseconds < 0 || settle < milliseconds)) {
            milliseconds = settle;
        }
    }

    void Dispatch(std::span<const pollfd> descriptors) override {
        if (!mirror_) {
            user::RemoveLoopSource(*this);
            return;
        }
        context_->Dispatch(descriptors);
    }

  private:
    void Start() {
        if (!AccessibilityBusPresent()) {
            return;
        }
        AtkObject* application = NewApplication(programName_);
        InstallToolkit(application);
        context_ = std::make_unique<MainContextSource>();
        int count = 1;
        char* arguments[] = {programName_.data(), nullptr};
        char** vector = arguments;
        if (atk_bridge_adaptor_init(&count, &vector) != 0) {
            context_.reset();
            return;
        }
        mirror_ = std::make_unique<WindowMirror>(user::CurrentQueue(), application);
    }

    std::string programName_;
    bool looked_ = false;
    std::unique_ptr<MainContextSource> context_;
    std::unique_ptr<WindowMirror> mirror_;
};

}  // namespace

void ServeAccessibility(const std::string& programName) {
    // Never destroyed, as the layer's other globals: the bus stays joined until the process ends.
    user::AddLoopSource(*new AccessSource(programName));
}

}  // namespace winplat::access
