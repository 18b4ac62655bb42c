// Keeps the ATK objects in step with a thread's windows: an object of ATK's frame role per
// top-level window, its push buttons and the texts it shows, telling the bridge what changed.
// Looked at by the window's thread between messages; what other threads drew is read from the
// windows then, through the layer's port, so that no signal is ever emitted on another thread.
#pragma once

#include <atk/atk.h>

#include <chrono>
#include <vector>

#include "access/access_port.h"
#include "core/text_runs.h"

namespace winplat::access {

class WindowMirror {
  public:
    using Clock = std::chrono::steady_clock;

    // The windows of the calling thread, as `layer` shows them, under `application`.
    WindowMirror(const LayerPort& layer, AtkObject* application);
    WindowMirror(const WindowMirror&) = delete;
    WindowMirror& operator=(const WindowMirror&) = delete;

    // How long the objects wait to be looked at again when there was no memory to, in
    // milliseconds.
    static constexpr int kRetryWithoutMemory = 100;

    // Brings the objects in step with the windows as they are now. Returns how many milliseconds
    // may pass before the next look (texts still settling), or -1 for no limit. Without the memory
    // to look, the objects stay as they were until the next look, kRetryWithoutMemory from now.
    int Refresh();

  private:
    int RefreshNow();

    struct Label {
        TextRun run;  // on the window's surface
        AtkObject* object = nullptr;
    };
    // A top-level window's object and what it holds.
    struct TopLevel {
        HWND handle = nullptr;
        AtkObject* object = nullptr;
        // Its window events (create, and activate while it is the active one) have been told:
        // they wait until the bridge listens, or no reader would ever hear the window come.
        bool told = false;
        std::vector<std::pair<HWND, AtkObject*>> buttons;
        std::vector<Label> labels;
        // The notification that tells the news of the window's texts, once there was some.
        AtkObject* notification = nullptr;
        // The texts' version that the labels show (none yet: a window's first texts settle as any
        // change does), the last one seen, and since when the texts have been changing and were
        // last seen to change.
        unsigned long shownVersion = ~0UL;
        unsigned long seenVersion = 0;
        bool settling = false;
        Clock::time_point changingSince{};
        Clock::time_point lastChange{};
    };
    void Follow(TopLevel& top, const WindowLook& look, Clock::time_point now, int& wait);
    void FollowButtons(TopLevel& top, const WindowLook& look);
    void ShowTexts(TopLevel& top, const WindowLook& look);
    // Tells `news` (the texts that came, in reading order) as the platform tells a result that
    // appears: the window's notification shows it, and ATK's announcement says it.
    void TellNews(TopLevel& top, const std::string& news);
    // The window's children in reading order: its texts and its buttons.
    void Reorder(TopLevel& top);
    void Drop(const TopLevel& top);

    const LayerPort& layer_;
    AtkObject* application_;
    std::vector<TopLevel> topLevels_;
};

}  // namespace winplat::access
