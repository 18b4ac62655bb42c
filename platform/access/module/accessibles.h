// The ATK objects that stand for the layer's windows on the accessibility bus: the application,
// an object of ATK's frame role per top-level window, a push button per button window and a label
// per text a window shows. Each holds what it was last told of its window (its children, states,
// place and text), so that the bridge's questions are answered from it without the layer lock. Only
// the window's thread touches them.
#pragma once

#include <atk/atk.h>

#include <bitset>
#include <string>
#include <vector>

#include "win/types.h"

namespace winplat::access {

struct AccessibleState {
    std::vector<AtkObject*> children;  // a reference held on each
    std::bitset<ATK_STATE_LAST_DEFINED> states;
    RECT box{0, 0, 0, 0};           // on the screen
    HWND window = nullptr;          // a top-level window's or a button's
    bool (*click)(HWND) = nullptr;  // a button's action
    std::string text;               // a label's, UTF-8
    std::vector<int> edges;         // a label's: where each character ends, from the text's start
};

// A new object (one reference, the caller's) with its role and name.
AtkObject* NewApplication(const std::string& name);
AtkObject* NewTopLevel(HWND window, const std::string& title);
AtkObject* NewButton(HWND window, const std::string& caption, bool (*click)(HWND));
AtkObject* NewLabel(const std::string& text);
// What a window says when something it shows comes, without a place of its own on the screen.
AtkObject* NewNotification(const std::string& text);

AccessibleState& StateOf(AtkObject* object);

// Sets or clears `state`, telling the bridge when it changes.
void ChangeState(AtkObject* object, AtkStateType state, bool on);
// Replaces a label's text, telling the bridge what went and what came.
void ChangeText(AtkObject* label, const std::string& text);

}  // namespace winplat::access
