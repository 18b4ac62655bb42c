/*
 * Builds the objects that ATK asks about a window, its buttons and its texts. Each object carries
 * an AccessibleState, made with it and deleted with it; the constructors at the end fill part of
 * it, and StateOf hands it out for the rest, such as children, box and edges. ATK's calls arrive
 * through the function tables set by the init functions and answer from that state, without asking
 * the window itself. Changes that a listener must hear of go through ChangeState and ChangeText,
 * which write the state and emit the signals. Text offsets count characters, not UTF-8 bytes.
 */
#include "access/module/accessibles.h"

#include <algorithm>
#include <utility>

#include "access/module/text_units.h"

namespace winplat::access {
namespace {

// The common part: an AtkObject whose children and states are its AccessibleState's.
struct Accessible {
    // Must stay the first member: GObject treats a pointer to the object and a pointer to this
    // struct as the same address.
    AtkObject parent;
    // Owned by the object: AccessibleInit allocates it and AccessibleFinalize deletes it.
    AccessibleState* state;
};
// Adds nothing to ATK's class, but its size is what the base type and its subtypes register with.
struct AccessibleClass {
    AtkObjectClass parent;
};

GType AccessibleType();
GType TopLevelType();
GType ButtonType();
GType LabelType();

// Takes an interface pointer such as AtkText* or AtkAction* as well, because GObject passes the
// instance itself under those types.
Accessible* AsAccessible(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, AccessibleType(), Accessible);
}

gint ChildCount(AtkObject* object) {
    return static_cast<gint>(AsAccessible(object)->state->children.size());
}

// The caller gets a reference of its own, to be released by it; the one held by the children list
// stays. An index outside the list gives null.
AtkObject* RefChild(AtkObject* object, gint index) {
    const std::vector<AtkObject*>& children = AsAccessible(object)->state->children;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return nullptr;
    }
    return ATK_OBJECT(g_object_ref(children[index]));
}

// The index is looked up in the parent's list at each call, so it follows insertions and removals.
// It is -1 without a parent, with a parent of a foreign type, or when the parent does not list the
// object.
gint IndexInParent(AtkObject* object) {
    AtkObject* parent = atk_object_get_parent(object);
    if (parent == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(parent, AccessibleType())) {
        return -1;
    }
    const std::vector<AtkObject*>& siblings = AsAccessible(parent)->state->children;
    auto at = std::find(siblings.begin(), siblings.end(), object);
    return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

// Builds a fresh set that the caller owns. The flags are indexed by the AtkStateType value itself,
// so flag 3 set means the state whose number is 3 is added.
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

// The children list must own one reference to each child, since one is dropped here for each
// entry. The order matters: the list lives in the state, so the children go first, and AtkObject's
// finalize comes last because the instance is gone after it.
void AccessibleFinalize(GObject* object) {
    Accessible* accessible = AsAccessible(object);
    for (AtkObject* child : accessible->state->children) {
        g_object_unref(child);
    }
    delete accessible->state;
    G_OBJECT_CLASS(baseClass)->finalize(object);
}

// Runs for the base type only; the subtypes register no class init and inherit these entries. Were
// it run for a subtype too, baseClass would become our own class and AccessibleFinalize would call
// itself without end.
void AccessibleClassInit(gpointer klass, gpointer) {
    baseClass = g_type_class_peek_parent(klass);
    G_OBJECT_CLASS(klass)->finalize = AccessibleFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = ChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = IndexInParent;
    atk->ref_state_set = RefStateSet;
}

// GObject runs this for instances of the subtypes as well, before their construction ends, so
// StateOf works as soon as g_object_new returns.
void AccessibleInit(GTypeInstance* instance, gpointer) {
    reinterpret_cast<Accessible*>(instance)->state = new AccessibleState;
}

// Where (0, 0) of `coordinates` lies on the screen for `object`: the screen's, its top-level
// window's or its parent's corner. A kind of coordinates ATK does not have counts as the screen.
POINT OriginOf(AtkObject* object, AtkCoordType coordinates) {
    // Staying null means screen coordinates, whose origin is (0, 0).
    AtkObject* relative = nullptr;
    if (coordinates == ATK_XY_PARENT) {
        relative = atk_object_get_parent(object);
    } else if (coordinates == ATK_XY_WINDOW) {
        // The search starts at the object itself, so a top-level window asked for window
        // coordinates is measured from its own corner and gets (0, 0).
        relative = object;
        while (relative != nullptr && atk_object_get_role(relative) != ATK_ROLE_FRAME) {
            relative = atk_object_get_parent(relative);
        }
    }
    if (relative == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(relative, AccessibleType())) {
        return {0, 0};
    }
    // This is the corner of the box stored for the window or parent; a child's box must be in
    // screen coordinates too for the subtraction in PutBox to hold.
    const RECT outer = AsAccessible(relative)->state->box;
    return {outer.left, outer.top};
}

// `box` (on the screen) in `coordinates` of `object`.
void PutBox(AtkObject* object, const RECT& box, AtkCoordType coordinates, gint* x, gint* y,
            gint* width, gint* height) {
    // Only the position depends on the coordinates. A box from (110, 80) to (190, 104) in a window
    // at (100, 50) gives x 10, y 30, width 80 and height 24.
    const POINT origin = OriginOf(object, coordinates);
    *x = box.left - origin.x;
    *y = box.top - origin.y;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
}

// Where the object lies: on the screen, in its top-level window or in its parent.
void Extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
             AtkCoordType coordinates) {
    AtkObject* object = ATK_OBJECT(component);
    PutBox(object, AsAccessible(object)->state->box, coordinates, x, y, width, height);
}

// ATK's default position, size and containment calls ask for the extents, so this one entry serves
// them as well.
void ComponentInit(gpointer iface, gpointer) {
    static_cast<AtkComponentIface*>(iface)->get_extents = Extents;
}

// A top-level window, in ATK's frame role, with the window events of AtkWindow.
void WindowInit(gpointer, gpointer) {}

// The button's one action, a click.
constexpr const char* kClick = "click";

// An index other than 0 fails before the click function is reached. The function's own answer is
// passed on, so a refused click is reported as a failed action.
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

// A label's text, read by characters, words, sentences and its line.
const AccessibleState& LabelOf(AtkText* text) {
    return *AsAccessible(text)->state;
}

// One entry for each code point, so that positions in the result are ATK's offsets. The text must
// be valid UTF-8, as g_utf8_next_char trusts the lead byte for the length.
std::u32string CharactersOf(const std::string& text) {
    std::u32string characters;
    for (const gchar* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        characters.push_back(g_utf8_get_char(p));
    }
    return characters;
}

// Counts characters: a text of two Cyrillic letters takes four bytes and has length 2.
gint Length(const std::string& text) {
    return static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}

gint Length(AtkText* text) {
    return Length(LabelOf(text).text);
}

// The length itself is a valid offset, the place after the last character; CharacterAt and
// CharacterExtents, which need a character there, refuse it.
bool Valid(AtkText* text, gint offset) {
    return offset >= 0 && offset <= Length(text);
}

// Returns a new string for the caller to free with g_free. The span must already lie within the
// text, in characters.
gchar* Substring(AtkText* text, Span span) {
    return g_utf8_substring(LabelOf(text).text.c_str(), span.start, span.end);
}

// A negative end means the end of the text, and the end is settled before the start is clamped to
// it. With 5 characters, (3, -1) gives [3, 5), and (4, 2) gives the empty [2, 2).
gchar* Text(AtkText* text, gint start, gint end) {
    const gint length = Length(text);
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::clamp<gint>(start, 0, end);
    return Substring(text, {start, end});
}

gint CharacterCount(AtkText* text) {
    return Length(text);
}

gunichar CharacterAt(AtkText* text, gint offset) {
    if (offset < 0 || offset >= Length(text)) {
        return 0;
    }
    return g_utf8_get_char(g_utf8_offset_to_pointer(LabelOf(text).text.c_str(), offset));
}

// The label keeps no caret, so the offset is fixed at 0, and the selection count below likewise.
gint CaretOffset(AtkText*) {
    return 0;
}

gint SelectionCount(AtkText*) {
    return 0;
}

// ATK's boundaries as the label's units; one the ATK in use does not know is none.
bool BoundaryOf(AtkTextBoundary atk, Boundary& boundary) {
    switch (atk) {
        case ATK_TEXT_BOUNDARY_CHAR:
            boundary = Boundary::Character;
            return true;
        case ATK_TEXT_BOUNDARY_WORD_START:
            boundary = Boundary::WordStart;
            return true;
        case ATK_TEXT_BOUNDARY_WORD_END:
            boundary = Boundary::WordEnd;
            return true;
        case ATK_TEXT_BOUNDARY_SENTENCE_START:
            boundary = Boundary::SentenceStart;
            return true;
        case ATK_TEXT_BOUNDARY_SENTENCE_END:
            boundary = Boundary::SentenceEnd;
            return true;
        // Both line boundaries give the same unit, as the label is taken as a single line.
        case ATK_TEXT_BOUNDARY_LINE_START:
        case ATK_TEXT_BOUNDARY_LINE_END:
            boundary = Boundary::Line;
            return true;
    }
    return false;
}

// A granularity is the span from its unit's start at or before the offset to the next start.
bool BoundaryOf(AtkTextGranularity granularity, Boundary& boundary) {
    switch (granularity) {
        case ATK_TEXT_GRANULARITY_CHAR:
            boundary = Boundary::Character;
            return true;
        case ATK_TEXT_GRANULARITY_WORD:
            boundary = Boundary::WordStart;
            return true;
        case ATK_TEXT_GRANULARITY_SENTENCE:
            boundary = Boundary::SentenceStart;
            return true;
        case ATK_TEXT_GRANULARITY_LINE:
        // A paragraph is the label's one line too.
        case ATK_TEXT_GRANULARITY_PARAGRAPH:
            boundary = Boundary::Line;
            return true;
    }
    return false;
}

// The span `pick` finds around `offset` in units of `unit`, or for an offset outside the text or
// a unit unknown, an empty string at -1: never null, which the bridge would take for a toolkit
// without the call.
template <typename Unit>
gchar* TextIn(AtkText* text, gint offset, Unit unit, Span (*pick)(const std::vector<int>&, int),
              gint* start, gint* end) {
    // Left unset until BoundaryOf succeeds; the type of `unit` chooses which of its two overloads
    // is called. An offset that fails Valid returns before `boundary` is read.
    Boundary boundary;
    if (!Valid(text, offset) || !BoundaryOf(unit, boundary)) {
        *start = -1;
        *end = -1;
        return g_strdup("");
    }
    // The text is decoded and divided anew at each call. Nothing is cached, so ChangeText has
    // nothing to invalidate.
    const Span span = pick(Boundaries(CharactersOf(LabelOf(text).text), boundary), offset);
    *start = span.start;
    *end = span.end;
    return Substring(text, span);
}

// This call and the three after it differ only in the unit's type and in the function that picks
// the span.
gchar* TextAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    return TextIn(text, offset, boundary, SpanAt, start, end);
}
gchar* TextBefore(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    return TextIn(text, offset, boundary, SpanBefore, start, end);
}
gchar* TextAfter(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    return TextIn(text, offset, boundary, SpanAfter, start, end);
}
gchar* StringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                gint* end) {
    return TextIn(text, offset, granularity, SpanAt, start, end);
}

// Where characters [start, end) lie on the screen: the cells of the glyphs' advances.
RECT RangeBox(AtkText* text, gint start, gint end) {
    const AccessibleState& label = LabelOf(text);
    // Entry i of the edges is where character i ends, so character `offset` starts at entry offset
    // - 1. With edges 7, 12, 20, offset 1 gives 7 and offset 2 gives 12: character 1 covers 7 to
    // 12 from the label's left. An offset past the edges gets the last one, and without edges each
    // offset gives 0, a box of no width.
    const auto edge = [&label](gint offset) {
        if (offset <= 0 || label.edges.empty()) {
            return 0;
        }
        return label.edges[std::min<std::size_t>(offset, label.edges.size()) - 1];
    };
    return {label.box.left + edge(start), label.box.top, label.box.left + edge(end),
            label.box.bottom};
}

void CharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coordinates) {
    if (offset < 0 || offset >= Length(text)) {
        *x = *y = *width = *height = -1;
        return;
    }
    PutBox(ATK_OBJECT(text), RangeBox(text, offset, offset + 1), coordinates, x, y, width, height);
}

void RangeExtents(AtkText* text, gint start, gint end, AtkCoordType coordinates,
                  AtkTextRectangle* rectangle) {
    // Unlike CharacterExtents, offsets outside the text are pulled into it; only a range left
    // empty by that is answered with -1 throughout.
    const gint length = Length(text);
    start = std::clamp<gint>(start, 0, length);
    end = std::clamp<gint>(end, 0, length);
    if (start >= end) {
        *rectangle = {-1, -1, -1, -1};
        return;
    }
    PutBox(ATK_OBJECT(text), RangeBox(text, start, end), coordinates, &rectangle->x, &rectangle->y,
           &rectangle->width, &rectangle->height);
}

// The character whose cell holds the point, or -1.
gint OffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coordinates) {
    const AccessibleState& label = LabelOf(text);
    const POINT origin = OriginOf(ATK_OBJECT(text), coordinates);
    // Added in 64 bits, because a caller's coordinate near the limit of gint would overflow with
    // the origin added.
    const gint64 onScreenX = gint64{x} + origin.x;
    const gint64 onScreenY = gint64{y} + origin.y;
    if (onScreenY < label.box.top || onScreenY >= label.box.bottom || onScreenX < label.box.left) {
        return -1;
    }
    const gint64 along = onScreenX - label.box.left;
    // Finds the first edge beyond the point, which needs the edges in ascending order. With edges
    // 7, 12, 20, a distance of 6 gives character 0, 7 gives character 1, and 20 gives -1. The last
    // edge, not the box's right side, is the limit on the right.
    auto after = std::upper_bound(label.edges.begin(), label.edges.end(), along);
    return after == label.edges.end() ? -1 : static_cast<gint>(after - label.edges.begin());
}

void TextInit(gpointer iface, gpointer) {
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = Text;
    text->get_character_count = CharacterCount;
    text->get_character_at_offset = CharacterAt;
    text->get_caret_offset = CaretOffset;
    text->get_n_selections = SelectionCount;
    text->get_text_at_offset = TextAt;
    text->get_text_before_offset = TextBefore;
    text->get_text_after_offset = TextAfter;
    text->get_string_at_offset = StringAt;
    text->get_character_extents = CharacterExtents;
    text->get_range_extents = RangeExtents;
    text->get_offset_at_point = OffsetAtPoint;
}

// The static makes the registration happen once, on first use; GObject refuses a second type of
// the same name.
GType AccessibleType() {
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "WinplatAccessible", sizeof(AccessibleClass), AccessibleClassInit,
        sizeof(Accessible), AccessibleInit, GTypeFlags{});
    return type;
}

// A type below AccessibleType with the interfaces given (init functions, in pairs with types).
GType SubType(const char* name, std::initializer_list<std::pair<GType, GInterfaceInitFunc>> faces) {
    // No class or instance init of its own: the subtype takes the base type's functions and state,
    // and differs by its interfaces alone.
    GType type = g_type_register_static_simple(AccessibleType(), name, sizeof(AccessibleClass),
                                               nullptr, sizeof(Accessible), nullptr, GTypeFlags{});
    for (const auto& [face, init] : faces) {
        // May be a local, as GObject copies it. The interfaces are added before the type is
        // returned, thus before an instance can exist.
        const GInterfaceInfo info{init, nullptr, nullptr};
        g_type_add_interface_static(type, face, &info);
    }
    return type;
}

GType TopLevelType() {
    // The window interface brings the signals of AtkWindow, which could not be emitted on the
    // object without it.
    static const GType type = SubType(
        "WinplatTopLevel", {{ATK_TYPE_COMPONENT, ComponentInit}, {ATK_TYPE_WINDOW, WindowInit}});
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

// Returns an object with one reference, the caller's, which a children list can take over. Box,
// states and parent are not set here.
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

AtkObject* NewTopLevel(HWND window, const std::string& title) {
    AtkObject* top = New(TopLevelType(), ATK_ROLE_FRAME, title);
    StateOf(top).window = window;
    return top;
}

// `click` gets the window's handle when the action is done, and its result becomes the action's.
AtkObject* NewButton(HWND window, const std::string& caption, bool (*click)(HWND)) {
    AtkObject* button = New(ButtonType(), ATK_ROLE_PUSH_BUTTON, caption);
    StateOf(button).window = window;
    StateOf(button).click = click;
    return button;
}

// The text is held twice, as the object's name and as the text behind AtkText; ChangeText keeps
// the two alike. Box and edges are left to the caller.
AtkObject* NewLabel(const std::string& text) {
    AtkObject* label = New(LabelType(), ATK_ROLE_LABEL, text);
    StateOf(label).text = text;
    return label;
}

// Uses the base type, which has no interfaces: a notification has a name and a role, but no
// extents or readable text.
AtkObject* NewNotification(const std::string& text) {
    return New(AccessibleType(), ATK_ROLE_NOTIFICATION, text);
}

// The reference is good only as long as the object lives.
AccessibleState& StateOf(AtkObject* object) {
    return *AsAccessible(object)->state;
}

// A state that already has the value is not announced again. The flag is written before the
// signal, so a listener that asks for the state set at once sees the new value.
void ChangeState(AtkObject* object, AtkStateType state, bool on) {
    auto& states = StateOf(object).states;
    if (states[state] != on) {
        states[state] = on;
        atk_object_notify_state_change(object, state, on);
    }
}

// Announces the change as a removal of all the old text and an insertion of all the new: from
// "Ready" to "Done", 5 characters are removed at 0 and then 4 inserted at 0. Equal text emits
// nothing. The edges stay those of the old text until a caller replaces them.
void ChangeText(AtkObject* label, const std::string& text) {
    std::string& held = StateOf(label).text;
    if (held == text) {
        return;
    }
    const std::string old = held;
    // The text is emptied before the removal is announced and filled before the insertion is, so a
    // listener that reads it during either signal finds what the signal says.
    held.clear();
    g_signal_emit_by_name(label, "text-remove", 0, Length(old), old.c_str());
    held = text;
    g_signal_emit_by_name(label, "text-insert", 0, Length(text), text.c_str());
    // The name comes last, when the text behind AtkText already matches it.
    atk_object_set_name(label, text.c_str());
}

}  // namespace winplat::access
