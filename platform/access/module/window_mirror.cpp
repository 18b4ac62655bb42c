#include "access/module/window_mirror.h"

#include <algorithm>
#include <string>

#include "access/module/accessibles.h"
#include "access/module/toolkit.h"
#include "core/out_of_memory.h"
#include "core/rect.h"
#include "user/loop_source.h"

namespace winplat::access {
namespace {

using Clock = WindowMirror::Clock;

// Texts are shown once they have stood still this long, and at the latest this long after they
// began to change: a screen drawn anew (background first, then text after text, perhaps by another
// thread) is told as one change, not as its steps.
constexpr auto kTextsSettle = std::chrono::milliseconds(40);
constexpr auto kTextsLongest = std::chrono::milliseconds(250);

// Sets the states that follow one flag.
void ChangeStates(AtkObject* object, std::initializer_list<AtkStateType> states, bool on) {
    for (AtkStateType state : states) {
        ChangeState(object, state, on);
    }
}

void Rename(AtkObject* object, const std::string& name) {
    const gchar* held = atk_object_get_name(object);
    if (held == nullptr || name != held) {
        atk_object_set_name(object, name.c_str());
    }
}

void TellChildAdded(AtkObject* parent, std::size_t index, AtkObject* child) {
    g_signal_emit_by_name(parent, "children-changed::add", static_cast<guint>(index), child);
}

// Takes `child` out of `parent`'s children, tells the bridge, and lets go of it for good.
void RemoveChild(AtkObject* parent, AtkObject* child) {
    std::vector<AtkObject*>& children = StateOf(parent).children;
    auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end()) {
        return;
    }
    const std::size_t index = at - children.begin();
    children.erase(at);
    g_signal_emit_by_name(parent, "children-changed::remove", static_cast<guint>(index), child);
    ChangeState(child, ATK_STATE_DEFUNCT, true);
    g_object_unref(child);
}

// Makes `wanted` the children of `parent`, in that order: those that went are taken out, those
// that came put in, each told at its index. Those that stay keep their order among themselves.
// A new child comes with the reference its maker gave it.
void SetChildren(AtkObject* parent, const std::vector<AtkObject*>& wanted) {
    const std::vector<AtkObject*> old = StateOf(parent).children;
    for (auto child = old.rbegin(); child != old.rend(); ++child) {
        if (std::find(wanted.begin(), wanted.end(), *child) == wanted.end()) {
            RemoveChild(parent, *child);
        }
    }
    std::vector<AtkObject*>& children = StateOf(parent).children;
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        if (std::find(old.begin(), old.end(), wanted[index]) == old.end()) {
            atk_object_set_parent(wanted[index], parent);
            children.insert(children.begin() + index, wanted[index]);
            TellChildAdded(parent, index, wanted[index]);
        }
    }
}

// `text` after `said`, as a sentence of its own: what is read out as one line.
std::string JoinedSentences(const std::string& said, const std::string& text) {
    if (said.empty()) {
        return text;
    }
    const bool ended = std::string(".!?:").find(said.back()) != std::string::npos;
    return said + (ended ? " " : ". ") + text;
}

}  // namespace

WindowMirror::WindowMirror(const LayerPort& layer, AtkObject* application)
    : layer_(layer), application_(application) {}

int WindowMirror::Refresh() {
    return MadeUnlessOutOfMemory([this] { return RefreshNow(); }).value_or(kRetryWithoutMemory);
}

int WindowMirror::RefreshNow() {
    const Clock::time_point now = Clock::now();
    const std::vector<WindowLook> looks = layer_.lookAtWindows();
    for (auto top = topLevels_.begin(); top != topLevels_.end();) {
        bool stays = std::any_of(looks.begin(), looks.end(), [&top](const WindowLook& look) {
            return look.handle == top->handle;
        });
        if (stays) {
            ++top;
        } else {
            Drop(*top);
            top = topLevels_.erase(top);
        }
    }
    int wait = -1;
    for (const WindowLook& look : looks) {
        auto top = std::find_if(topLevels_.begin(), topLevels_.end(),
                                [&look](const TopLevel& t) { return t.handle == look.handle; });
        if (top == topLevels_.end()) {
            TopLevel made;
            made.handle = look.handle;
            made.object = NewTopLevel(look.handle, look.title);
            ChangeStates(made.object, {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE}, true);
            topLevels_.push_back(std::move(made));
            top = topLevels_.end() - 1;
            std::vector<AtkObject*> children = StateOf(application_).children;
            children.push_back(top->object);
            SetChildren(application_, children);
        }
        Follow(*top, look, now, wait);
    }
    return wait;
}

void WindowMirror::Follow(TopLevel& top, const WindowLook& look, Clock::time_point now, int& wait) {
    AtkObject* object = top.object;
    Rename(object, look.title);
    StateOf(object).box = look.box;
    ChangeStates(object, {ATK_STATE_SHOWING, ATK_STATE_VISIBLE}, look.shown);
    const bool active = look.shown && look.active;
    const bool wasActive = StateOf(object).states[ATK_STATE_ACTIVE];
    ChangeState(object, ATK_STATE_ACTIVE, active);
    if (!top.told) {
        if (BridgeListening()) {
            top.told = true;
            g_signal_emit_by_name(object, "create");
            if (active) {
                g_signal_emit_by_name(object, "activate");
            }
        }
    } else if (active != wasActive) {
        g_signal_emit_by_name(object, active ? "activate" : "deactivate");
    }
    FollowButtons(top, look);
    for (Label& label : top.labels) {
        StateOf(label.object).box = Offset(label.run.place, look.clientOrigin);
    }

    if (look.textsVersion == top.shownVersion) {
        top.settling = false;
        return;
    }
    if (look.textsVersion != top.seenVersion) {
        top.seenVersion = look.textsVersion;
        top.lastChange = now;
        if (!top.settling) {
            top.settling = true;
            top.changingSince = now;
        }
    }
    const Clock::time_point due =
        std::min(top.lastChange + kTextsSettle, top.changingSince + kTextsLongest);
    if (now >= due) {
        top.settling = false;
        ShowTexts(top, look);
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    wait = user::ShorterWait(wait, static_cast<int>(left));
}

void WindowMirror::FollowButtons(TopLevel& top, const WindowLook& look) {
    std::vector<std::pair<HWND, AtkObject*>> buttons;
    for (const ButtonLook& seen : look.buttons) {
        auto held = std::find_if(top.buttons.begin(), top.buttons.end(),
                                 [&seen](const auto& b) { return b.first == seen.handle; });
        AtkObject* button = held != top.buttons.end()
                                ? held->second
                                : NewButton(seen.handle, seen.caption, layer_.clickButton);
        Rename(button, seen.caption);
        StateOf(button).box = seen.box;
        ChangeState(button, ATK_STATE_FOCUSABLE, true);
        ChangeStates(button, {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE}, seen.enabled);
        ChangeStates(button, {ATK_STATE_SHOWING, ATK_STATE_VISIBLE}, seen.shown);
        ChangeState(button, ATK_STATE_FOCUSED, seen.focused);
        buttons.emplace_back(seen.handle, button);
    }
    const bool same = buttons == top.buttons;
    top.buttons = std::move(buttons);
    if (!same) {
        Reorder(top);
    }
}

void WindowMirror::ShowTexts(TopLevel& top, const WindowLook& look) {
    std::vector<Label> labels;
    std::vector<bool> kept(top.labels.size(), false);
    std::vector<bool> matched(look.texts.size(), false);
    labels.resize(look.texts.size());
    // The same text in the same place is the same label; another text in the same place is the
    // label changed; the rest come new.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < look.texts.size(); ++i) {
            if (matched[i]) {
                continue;
            }
            const TextRun& run = look.texts[i];
            for (std::size_t j = 0; j < top.labels.size(); ++j) {
                const TextRun& was = top.labels[j].run;
                if (!kept[j] && Same(was.place, run.place) && (pass == 1 || was.text == run.text)) {
                    kept[j] = true;
                    matched[i] = true;
                    labels[i] = {run, top.labels[j].object};
                    break;
                }
            }
        }
    }
    std::string news;
    for (std::size_t i = 0; i < look.texts.size(); ++i) {
        const TextRun& run = look.texts[i];
        if (!matched[i]) {
            AtkObject* label = NewLabel(run.text);
            StateOf(label).edges = layer_.characterEdges(run.text);
            ChangeStates(
                label,
                {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_SHOWING, ATK_STATE_VISIBLE},
                true);
            labels[i] = {run, label};
        } else if (StateOf(labels[i].object).text == run.text) {
            continue;
        } else {
            StateOf(labels[i].object).edges = layer_.characterEdges(run.text);
            ChangeText(labels[i].object, run.text);
        }
        StateOf(labels[i].object).box = Offset(run.place, look.clientOrigin);
        if (run.news) {
            news = JoinedSentences(news, run.text);
        }
    }
    top.labels = std::move(labels);
    top.shownVersion = look.textsVersion;
    top.seenVersion = look.textsVersion;
    Reorder(top);
    if (look.shown && !news.empty()) {
        TellNews(top, news);
    }
}

void WindowMirror::TellNews(TopLevel& top, const std::string& news) {
    // A notification becoming showing is what a reader speaks of a window it does not read (and
    // keeps in its history); it comes again, renamed, with each news.
    AtkObject*& notification = top.notification;
    if (notification == nullptr) {
        notification = NewNotification(news);
        ChangeStates(notification, {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE}, true);
        Reorder(top);
    } else {
        ChangeStates(notification, {ATK_STATE_SHOWING, ATK_STATE_VISIBLE}, false);
        Rename(notification, news);
    }
    ChangeStates(notification, {ATK_STATE_SHOWING, ATK_STATE_VISIBLE}, true);
    // ATK's announcement, where the ATK in use has it, for the readers that speak it.
    if (g_signal_lookup("announcement", ATK_TYPE_OBJECT) != 0) {
        g_signal_emit_by_name(top.object, "announcement", news.c_str());
    }
}

void WindowMirror::Reorder(TopLevel& top) {
    // Reading order over the texts and the buttons: top to bottom, then left to right.
    std::vector<AtkObject*> wanted;
    for (const Label& label : top.labels) {
        wanted.push_back(label.object);
    }
    for (const auto& button : top.buttons) {
        wanted.push_back(button.second);
    }
    std::stable_sort(wanted.begin(), wanted.end(), [](AtkObject* a, AtkObject* b) {
        const RECT& first = StateOf(a).box;
        const RECT& second = StateOf(b).box;
        return first.top != second.top ? first.top < second.top : first.left < second.left;
    });
    // The notification, which is not drawn, after all that is.
    if (top.notification != nullptr) {
        wanted.push_back(top.notification);
    }
    SetChildren(top.object, wanted);
}

void WindowMirror::Drop(const TopLevel& top) {
    g_signal_emit_by_name(top.object, "destroy");
    RemoveChild(application_, top.object);
}

}  // namespace winplat::access
