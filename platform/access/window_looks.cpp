// The layer's side of the accessibility port: the windows looked at under the layer lock, and the
// button's click.
#include <memory>
#include <string_view>

#include "access/access_port.h"
#include "access/button_action.h"
#include "core/layer_lock.h"
#include "text/codepage_1251.h"
#include "text/text_renderer.h"
#include "text/utf8.h"
#include "user/button.h"
#include "user/key_listener.h"
#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::access {
namespace {

// A window of the layer's own "BUTTON" class.
bool IsButton(const user::Window& window) {
    // Told by the class's procedure, not by its name.
    return window.windowClass->procedure == user::ButtonProc;
}

std::vector<WindowLook> LookAtWindows() {
    auto queue = user::CurrentQueue();
    LayerLock lock;
    std::vector<WindowLook> looks;
    const user::QueueState& state = queue->State(lock);
    for (HWND handle : state.topLevels) {
        auto window = user::FindWindowObject(lock, handle);
        if (!window || window->destroying) {
            continue;
        }
        WindowLook look;
        look.handle = handle;
        look.title = text::Utf8OfAnsi(window->text);
        // Where the display shows the client area, once it has said: the window system's own
        // frame around it is not the window's. Till then where the window asked to be.
        if (window->placed) {
            look.clientOrigin = window->placedAt;
            look.box = Offset(window->ClientRect(), look.clientOrigin);
        } else {
            look.clientOrigin = {window->rect.left + window->frame.left,
                                 window->rect.top + window->frame.top};
            look.box = window->rect;
        }
        look.shown = user::IsShown(lock, *window);
        look.active = state.active == handle;
        std::vector<std::shared_ptr<user::Window>> tree;
        user::CollectTree(lock, window, tree);
        for (const auto& child : tree) {
            if (child == window || !IsButton(*child) || child->destroying) {
                continue;
            }
            look.buttons.push_back(
                {child->handle, text::Utf8OfAnsi(child->text),
                 Offset(user::WindowRectOnSurface(lock, *child), look.clientOrigin),
                 !(child->style & WS_DISABLED), user::IsShown(lock, *child),
                 state.focus == child->handle});
        }
        look.textsVersion = window->surface->Texts().Version();
        look.texts = window->surface->Texts().InReadingOrder();
        looks.push_back(std::move(look));
    }
    return looks;
}

std::vector<int> CharacterEdges(const std::string& text) {
    std::vector<int> edges;
    int edge = 0;
    std::string ansi;
    for (std::string_view rest = text; !rest.empty();) {
        char32_t character = 0;
        std::size_t length = 1;
        if (text::ReadUtf8(rest, character, length)) {
            ansi.clear();
            text::AppendAnsi(character, rest.substr(0, length), ansi);
            edge += text::MeasureText1251(ansi.data(), static_cast<int>(ansi.size())).cx;
        }
        edges.push_back(edge);
        rest.remove_prefix(length);
    }
    return edges;
}

}  // namespace

const LayerPort& Layer() {
    static const LayerPort port{LookAtWindows, ClickButton, CharacterEdges, user::ListenToKeys};
    return port;
}

}  // namespace winplat::access
