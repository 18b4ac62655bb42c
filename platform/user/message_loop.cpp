#include "user/message_loop.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "display/display.h"
#include "user/loop_source.h"
#include "user/screen.h"
#include "user/timers.h"

namespace winplat::user {

namespace {

using Clock = std::chrono::steady_clock;

// How long a loop without the memory to wait on its sources waits for a wake before it tries again.
constexpr int kRetryWithoutMemory = 50;

// What the sources asked for before one wait: each one's first descriptor, and the end of theirs.
struct SourceTurn {
    std::vector<LoopSource*> sources;
    std::vector<size_t> firsts;
    size_t end = 0;
};

SourceTurn PrepareSources(MessageQueue& queue, std::vector<pollfd>& descriptors,
                          int& milliseconds) {
    // A source may take itself away while it is served.
    SourceTurn turn{queue.sources, {}, 0};
    for (LoopSource* source : turn.sources) {
        turn.firsts.push_back(descriptors.size());
        int allowed = -1;
        source->Prepare(descriptors, allowed);
        milliseconds = ShorterWait(milliseconds, allowed);
    }
    turn.end = descriptors.size();
    return turn;
}

void DispatchSources(MessageQueue& queue, const SourceTurn& turn,
                     std::vector<pollfd>& descriptors) {
    // A backend adds its own descriptors after these and takes them away again.
    descriptors.resize(turn.end);
    for (size_t i = 0; i < turn.sources.size(); ++i) {
        size_t next = i + 1 < turn.firsts.size() ? turn.firsts[i + 1] : turn.end;
        turn.sources[i]->Dispatch(
            std::span<const pollfd>(descriptors).subspan(turn.firsts[i], next - turn.firsts[i]));
    }
    queue.lastServed = Clock::now();
}

}  // namespace

void WaitForWork(MessageQueue& queue) {
    int milliseconds;
    {
        LayerLock lock;
        milliseconds = ShorterWait(MillisecondsToNextTimer(lock, queue),
                                   MillisecondsToPresentation(lock, queue));
    }
    const bool waited = MadeUnlessOutOfMemory([&] {
                            std::vector<pollfd> descriptors{{queue.WakeDescriptor(), POLLIN, 0}};
                            const SourceTurn turn =
                                PrepareSources(queue, descriptors, milliseconds);
                            WaitForScreen(descriptors, milliseconds);
                            DispatchSources(queue, turn, descriptors);
                            return true;
                        }).has_value();
    // Without the memory for the lists of what to wait on, the thread waits for a wake alone, for
    // a moment, and the next turn of the loop tries again: it never sleeps through its own work.
    if (!waited) {
        pollfd wake{queue.WakeDescriptor(), POLLIN, 0};
        display::WaitReady({&wake, 1}, ShorterWait(milliseconds, kRetryWithoutMemory));
    }
}

void ServeSourcesWhileBusy(MessageQueue& queue) {
    if (queue.sources.empty() || Clock::now() - queue.lastServed < kPresentInterval) {
        return;
    }
    // Without the memory for the lists, the sources wait for the loop's next wait.
    MadeUnlessOutOfMemory([&] {
        std::vector<pollfd> descriptors;
        int milliseconds = 0;
        const SourceTurn turn = PrepareSources(queue, descriptors, milliseconds);
        display::WaitReady(descriptors, 0);
        DispatchSources(queue, turn, descriptors);
        return true;
    });
}

void AddLoopSource(LoopSource& source) {
    CurrentQueue()->sources.push_back(&source);
}

void RemoveLoopSource(LoopSource& source) {
    std::vector<LoopSource*>& sources = CurrentQueue()->sources;
    sources.erase(std::remove(sources.begin(), sources.end(), &source), sources.end());
}

}  // namespace winplat::user
