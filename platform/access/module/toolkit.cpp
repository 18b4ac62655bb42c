#include "access/module/toolkit.h"

#include <map>
#include <string>
#include <utility>

namespace winplat::access {
namespace {

AtkObject* root = nullptr;

// A listener is an emission hook on its signal; the bridge gets back the number it is kept by.
std::map<guint, std::pair<guint, gulong>> listeners;
guint lastListener = 0;

AtkObject* Root() {
    return root;
}

const gchar* ToolkitName() {
    return "winplat";
}

const gchar* ToolkitVersion() {
    return WINPLAT_TOOLKIT_VERSION;
}

// `event` is "toolkit:type:signal" or "toolkit:type:signal:detail", the type an ATK class or
// interface whose signal is hooked. Anything else (the old "window:create" form) is not heard: the
// bridge asks for the AtkWindow form too.
guint AddListener(GSignalEmissionHook listener, const gchar* event) {
    gchar** parts = g_strsplit(event, ":", 4);
    guint id = 0;
    if (g_strv_length(parts) >= 3) {
        GType type = g_type_from_name(parts[1]);
        if (type != 0) {
            // A signal exists once its class or interface has been set up; it stays so.
            if (G_TYPE_IS_INTERFACE(type)) {
                g_type_default_interface_ref(type);
            } else {
                g_type_class_ref(type);
            }
            guint signal = g_signal_lookup(parts[2], type);
            if (signal != 0) {
                GQuark detail = parts[3] != nullptr ? g_quark_from_string(parts[3]) : 0;
                gulong hook =
                    g_signal_add_emission_hook(signal, detail, listener, nullptr, nullptr);
                id = ++lastListener;
                listeners[id] = {signal, hook};
            }
        }
    }
    g_strfreev(parts);
    return id;
}

// The key-event listeners, by the number each is kept by.
std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>> keyListeners;
guint lastKeyListener = 0;

guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
    keyListeners[++lastKeyListener] = {listener, data};
    return lastKeyListener;
}

void RemoveKeyListener(guint id) {
    keyListeners.erase(id);
}

void RemoveListener(guint id) {
    auto listener = listeners.find(id);
    if (listener != listeners.end()) {
        g_signal_remove_emission_hook(listener->second.first, listener->second.second);
        listeners.erase(listener);
    }
}

}  // namespace

bool BridgeListening() {
    return !listeners.empty();
}

bool KeyTakenByListeners(bool press, const display::KeyStroke& stroke) {
    AtkKeyEventStruct event{};
    event.type = press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = stroke.modifiers;
    event.keyval = stroke.keysym;
    event.length = static_cast<gint>(stroke.text.size());
    event.string = const_cast<gchar*>(stroke.text.c_str());
    event.keycode = static_cast<guint16>(stroke.keycode);
    event.timestamp = stroke.time;
    // A listener may take itself away while it is called.
    const auto called = keyListeners;
    bool taken = false;
    for (const auto& [id, listener] : called) {
        taken = listener.first(&event, listener.second) != 0 || taken;
    }
    return taken;
}

void InstallToolkit(AtkObject* application) {
    root = application;
    // The bridge listens by type name: the interfaces whose signals it hears must exist by then.
    for (GType face : {ATK_TYPE_COMPONENT, ATK_TYPE_ACTION, ATK_TYPE_TEXT, ATK_TYPE_WINDOW}) {
        g_type_ensure(face);
    }
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    util->add_global_event_listener = AddListener;
    util->remove_global_event_listener = RemoveListener;
    util->add_key_event_listener = AddKeyListener;
    util->remove_key_event_listener = RemoveKeyListener;
}

}  // namespace winplat::access
