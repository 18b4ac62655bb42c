#include "access/module/accessibles.h"

#include <algorithm>
#include <utility>

namespace winplat::access {
namespace {

// The common part: an AtkObject whose children and states are its AccessibleState's.
struct Accessible {
    AtkObject parent;
    AccessibleState* state;
};
struct AccessibleClass {
    AtkObjectClass parent;
};

GType AccessibleType();
GType FrameType();
GType ButtonType();
GType LabelType();

Accessible* AsAccessible(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, AccessibleType(), Accessible);
}

gint ChildCount(AtkObject* object) {
    return static_cast<gint>(AsAccessible(object)->state->children.size());
}

AtkObject* RefChild(AtkObject* object, gint index) {
    const std::vector<AtkObject*>& children = AsAccessible(object)->state->children;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return nullptr;
    }
    return ATK_OBJECT(g_object_ref(children[index]));
}

gint IndexInParent(AtkObject* object) {
    AtkObject* parent = atk_object_get_parent(object);
    if (parent == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(parent, AccessibleType())) {
        return -1;
    }
    const std::vector<AtkObject*>& siblings = AsAccessible(parent)->state->children;
    auto at = std::find(siblings.begin(), siblings.end(), object);
    return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    const auto& states = AsAccessible(object)->state->states;
    for (int state = 0; state < ATK_STATE_LAST_DEFINED; ++state) {
        if (states[state]) {
            atk_state_set_add_state(set, static_cast<AtkStateType>(state));
        }
    }
    return set;
}

// AtkObject's class, whose finalize runs after ours.
gpointer baseClass = nullptr;

void AccessibleFinalize(GObject* object) {
    Accessible* accessible = AsAccessible(object);
    for (AtkObject* child : accessible->state->children) {
        g_object_unref(child);
    }
    delete accessible->state;
    G_OBJECT_CLASS(baseClass)->finalize(object);
}

void AccessibleClassInit(gpointer klass, gpointer) {
    baseClass = g_type_class_peek_parent(klass);
    G_OBJECT_CLASS(klass)->finalize = AccessibleFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = ChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = IndexInParent;
    atk->ref_state_set = RefStateSet;
}

void AccessibleInit(GTypeInstance* instance, gpointer) {
    reinterpret_cast<Accessible*>(instance)->state = new AccessibleState;
}

// Where the object lies: on the screen, in its top-level window or in its parent.
void Extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
             AtkCoordType coordinates) {
    AtkObject* object = ATK_OBJECT(component);
    const RECT box = AsAccessible(object)->state->box;
    POINT origin{0, 0};
    AtkObject* relative = nullptr;
    if (coordinates == ATK_XY_PARENT) {
        relative = atk_object_get_parent(object);
    } else if (coordinates == ATK_XY_WINDOW) {
        relative = object;
        while (relative != nullptr && atk_object_get_role(relative) != ATK_ROLE_FRAME) {
            relative = atk_object_get_parent(relative);
        }
    }
    if (relative != nullptr && G_TYPE_CHECK_INSTANCE_TYPE(relative, AccessibleType())) {
        const RECT outer = AsAccessible(relative)->state->box;
        origin = {outer.left, outer.top};
    }
    *x = box.left - origin.x;
    *y = box.top - origin.y;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
}

void ComponentInit(gpointer iface, gpointer) {
    static_cast<AtkComponentIface*>(iface)->get_extents = Extents;
}

// The frame: a top-level window, with the window events of AtkWindow.
void WindowInit(gpointer, gpointer) {}

// The button's one action, a click.
constexpr const char* kClick = "click";

gboolean DoAction(AtkAction* action, gint index) {
    const AccessibleState& state = *AsAccessible(action)->state;
    return index == 0 && state.click(state.window);
}
gint ActionCount(AtkAction*) {
    return 1;
}
const gchar* ActionName(AtkAction*, gint index) {
    return index == 0 ? kClick : nullptr;
}

void ActionInit(gpointer iface, gpointer) {
    auto* action = static_cast<AtkActionIface*>(iface);
    action->do_action = DoAction;
    action->get_n_actions = ActionCount;
    action->get_name = ActionName;
}

// A label's text, read by characters.
const std::string& TextOf(AtkText* text) {
    return AsAccessible(text)->state->text;
}

glong Length(const std::string& text) {
    return g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()));
}

gchar* Text(AtkText* text, gint start, gint end) {
    const std::string& all = TextOf(text);
    const glong length = Length(all);
    if (end < 0 || end > length) {
        end = static_cast<gint>(length);
    }
    start = std::clamp<gint>(start, 0, end);
    return g_utf8_substring(all.c_str(), start, end);
}

gint CharacterCount(AtkText* text) {
    return static_cast<gint>(Length(TextOf(text)));
}

gunichar CharacterAt(AtkText* text, gint offset) {
    const std::string& all = TextOf(text);
    if (offset < 0 || offset >= Length(all)) {
        return 0;
    }
    return g_utf8_get_char(g_utf8_offset_to_pointer(all.c_str(), offset));
}

gint CaretOffset(AtkText*) {
    return 0;
}

// The character, the word (a run of letters between blanks) or, for every larger unit, the whole
// text at `offset`.
gchar* StringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                gint* end) {
    const std::string& all = TextOf(text);
    const gint length = static_cast<gint>(Length(all));
    offset = std::clamp<gint>(offset, 0, length);
    gint from = 0;
    gint to = length;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        from = offset;
        to = std::min(offset + 1, length);
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        std::u32string characters;
        for (const gchar* p = all.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
            characters.push_back(g_utf8_get_char(p));
        }
        from = offset;
        while (from > 0 && !g_unichar_isspace(characters[from - 1])) {
            --from;
        }
        to = offset;
        while (to < length && !g_unichar_isspace(characters[to])) {
            ++to;
        }
    }
    *start = from;
    *end = to;
    return g_utf8_substring(all.c_str(), from, to);
}

void TextInit(gpointer iface, gpointer) {
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = Text;
    text->get_character_count = CharacterCount;
    text->get_character_at_offset = CharacterAt;
    text->get_caret_offset = CaretOffset;
    text->get_string_at_offset = StringAt;
}

GType AccessibleType() {
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "WinplatAccessible", sizeof(AccessibleClass), AccessibleClassInit,
        sizeof(Accessible), AccessibleInit, GTypeFlags{});
    return type;
}

// A type below AccessibleType with the interfaces given (init functions, in pairs with types).
GType SubType(const char* name, std::initializer_list<std::pair<GType, GInterfaceInitFunc>> faces) {
    GType type = g_type_register_static_simple(AccessibleType(), name, sizeof(AccessibleClass),
                                               nullptr, sizeof(Accessible), nullptr, GTypeFlags{});
    for (const auto& [face, init] : faces) {
        const GInterfaceInfo info{init, nullptr, nullptr};
        g_type_add_interface_static(type, face, &info);
    }
    return type;
}

GType FrameType() {
    static const GType type = SubType(
        "WinplatFrame", {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_WINDOW, WindowInit}});
    return type;
}

GType ButtonType() {
    static const GType type = SubType(
        "WinplatButton", {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_ACTION, ActionInit}});
    return type;
}

GType LabelType() {
    static const GType type =
        SubType("WinplatLabel", {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_TEXT, TextInit}});
    return type;
}

AtkObject* New(GType type, AtkRole role, const std::string& name) {
    AtkObject* object = ATK_OBJECT(g_object_new(type, nullptr));
    atk_object_initialize(object, nullptr);
    atk_object_set_role(object, role);
    atk_object_set_name(object, name.c_str());
    return object;
}

}  // namespace

AtkObject* NewApplication(const std::string& name) {
    return New(AccessibleType(), ATK_ROLE_APPLICATION, name);
}

AtkObject* NewFrame(HWND window, const std::string& title) {
    AtkObject* frame = New(FrameType(), ATK_ROLE_FRAME, title);
    StateOf(frame).window = window;
    return frame;
}

AtkObject* NewButton(HWND window, const std::string& caption, bool (*click)(HWND)) {
    AtkObject* button = New(ButtonType(), ATK_ROLE_PUSH_BUTTON, caption);
    StateOf(button).window = window;
    StateOf(button).click = click;
    return button;
}

AtkObject* NewLabel(const std::string& text) {
    AtkObject* label = New(LabelType(), ATK_ROLE_LABEL, text);
    StateOf(label).text = text;
    return label;
}

AtkObject* NewNotification(const std::string& text) {
    return New(AccessibleType(), ATK_ROLE_NOTIFICATION, text);
}

AccessibleState& StateOf(AtkObject* object) {
    return *AsAccessible(object)->state;
}

void ChangeState(AtkObject* object, AtkStateType state, bool on) {
    auto& states = StateOf(object).states;
    if (states[state] != on) {
        states[state] = on;
        atk_object_notify_state_change(object, state, on);
    }
}

void ChangeText(AtkObject* label, const std::string& text) {
    std::string& held = StateOf(label).text;
    if (held == text) {
        return;
    }
    const std::string old = held;
    held.clear();
    g_signal_emit_by_name(label, "text-remove", 0, static_cast<gint>(Length(old)), old.c_str());
    held = text;
    g_signal_emit_by_name(label, "text-insert", 0, static_cast<gint>(Length(text)), text.c_str());
    atk_object_set_name(label, text.c_str());
}

}  // namespace winplat::access
