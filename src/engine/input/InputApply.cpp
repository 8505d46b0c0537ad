/*
 * Applies queued input events to the shared State so that a script reading it once per frame
 * misses no press or release. StartFrame opens a frame by dropping ended contacts and old flags,
 * Drain feeds due events through Apply, and FinishFrame turns the resulting positions into phases
 * and deltas, so they have to run in that order. Handlers return false when an event would hide a
 * change already made this frame; Drain then holds it and what follows for a later frame.
 */
#include "engine/base/Log.h"
#include "engine/input/InputState.h"

namespace Ink::InputDetail {
namespace {

bool IsOver(const Contact& c) {
    return c.touch.phase == TouchPhase::Ended || c.touch.phase == TouchPhase::Canceled;
}

Contact* FindContact(State& s, const PointerKey& key) {
    for (int i = 0; i < s.contactCount; ++i) {
        if (s.contacts[i].key == key) return &s.contacts[i];
    }
    return nullptr;
}

bool AnyActiveContact(const State& s) {
    for (int i = 0; i < s.contactCount; ++i) {
        if (!IsOver(s.contacts[i])) return true;
    }
    return false;
}

bool PrimaryActive(const State& s) {
    for (int i = 0; i < s.contactCount; ++i) {
        if (s.contacts[i].touch.fingerId == 0 && !IsOver(s.contacts[i])) return true;
    }
    return false;
}

// Ids of contacts that ended this frame stay taken, so a finger id names one contact per frame.
int LowestFreeFingerId(const State& s) {
    // The loop must end, because at most contactCount ids are taken. With ids 0 and 2 in use the
    // result is 1.
    for (int id = 0;; ++id) {
        bool taken = false;
        for (int i = 0; i < s.contactCount && !taken; ++i) taken = s.contacts[i].touch.fingerId == id;
        if (!taken) return id;
    }
}

// Finger 0 also drives the mouse position. Phase and delta are left alone here, since FinishFrame
// derives them from the final position.
void MoveContact(State& s, Contact& c, Vector2 position) {
    c.touch.position = position;
    if (c.touch.fingerId == 0) s.mousePosition = position;
}

bool ApplyPointerDown(State& s, const Event& e) {
    if (Contact* existing = FindContact(s, e.pointer)) {
        if (IsOver(*existing)) return false;  // re-press of a contact that ended this frame
        // A second down for a contact that is still active counts as a move, so one key never
        // holds two contacts.
        MoveContact(s, *existing, e.position);
        return true;
    }
    // The press is consumed, not delayed. Its later moves and release find no contact under that
    // key and do nothing.
    if (!s.multiTouchEnabled && AnyActiveContact(s)) return true;
    // Contacts that ended this frame still fill their slots until StartFrame, so they count
    // towards the limit.
    if (s.contactCount == Input::MAX_TOUCHES) {
        if (!s.warnedTooManyTouches) Log::Warning("Input: more simultaneous contacts than Input::MAX_TOUCHES; extra ones ignored");
        s.warnedTooManyTouches = true;
        return true;
    }
    Contact& c = s.contacts[s.contactCount];
    c.key = e.pointer;
    c.touch = Touch{LowestFreeFingerId(s), e.position, Vector2(0.f), TouchPhase::Began};
    c.frameStart = e.position;
    c.began = true;
    ++s.contactCount;
    if (c.touch.fingerId == 0) s.mousePosition = e.position;
    return true;
}

bool ApplyPointerEnd(State& s, const Event& e) {
    Contact* c = FindContact(s, e.pointer);
    if (!c || IsOver(*c)) return true;
    if (c->began) return false;  // keep the Began frame visible; end it next frame
    // Only a release moves the contact to the event's position; a cancel leaves it where it last
    // was.
    if (e.type == EventType::PointerUp) MoveContact(s, *c, e.position);
    c->touch.phase = e.type == EventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    return true;
}

bool ApplyPointerMove(State& s, const Event& e) {
    Contact* c = FindContact(s, e.pointer);
    if (c && !IsOver(*c)) MoveContact(s, *c, e.position);
    return true;
}

// While the mouse has an active contact, its motion moves that contact. Otherwise it is hovering,
// and may set mousePosition only when no active finger 0 owns it.
bool ApplyMouseMove(State& s, const Event& e) {
    Contact* c = FindContact(s, Input::MOUSE_POINTER);
    if (c && !IsOver(*c)) {
        MoveContact(s, *c, e.position);
    } else if (!PrimaryActive(s)) {
        s.mousePosition = e.position;
    }
    return true;
}

// Allows one edge per button per frame. If down and up arrive together, the down sets held and
// down, and the up returns false; after StartFrame clears the flags, the up applies and sets up.
// Repeated downs or ups change nothing and are consumed.
bool ApplyButton(ButtonState& b, bool down) {
    if (down) {
        if (b.up) return false;
        if (!b.held) b.held = b.down = true;
    } else {
        if (b.down) return false;
        if (b.held) {
            b.held = false;
            b.up = true;
        }
    }
    return true;
}

// All checks come before any change, so the cancel happens whole or waits whole. They also
// guarantee that the ApplyButton calls below cannot return false, which is why their results are
// ignored.
bool ApplyCancelAll(State& s) {
    for (int i = 0; i < s.contactCount; ++i) {
        if (s.contacts[i].began) return false;
    }
    for (const ButtonState& b : s.buttons) {
        if (b.down) return false;
    }
    for (const ButtonState& k : s.keys) {
        if (k.down) return false;
    }
    for (int i = 0; i < s.contactCount; ++i) {
        if (!IsOver(s.contacts[i])) s.contacts[i].touch.phase = TouchPhase::Canceled;
    }
    for (ButtonState& b : s.buttons) ApplyButton(b, false);
    for (ButtonState& k : s.keys) ApplyButton(k, false);
    return true;
}

// False when the event must wait for the next frame.
bool Apply(State& s, const Event& e) {
    switch (e.type) {
        case EventType::PointerDown: return ApplyPointerDown(s, e);
        case EventType::PointerMove: return ApplyPointerMove(s, e);
        case EventType::PointerUp:
        case EventType::PointerCancel: return ApplyPointerEnd(s, e);
        case EventType::MouseMove: return ApplyMouseMove(s, e);
        case EventType::MouseButtonDown:
        case EventType::MouseButtonUp:
            return ApplyButton(s.buttons[e.button], e.type == EventType::MouseButtonDown);
        case EventType::KeyDown:
        case EventType::KeyUp:
            return ApplyButton(s.keys[static_cast<size_t>(e.key)], e.type == EventType::KeyDown);
        case EventType::CancelAll: return ApplyCancelAll(s);
    }
    return true;
}

}  // namespace

State& GetState() {
    static State state;
    return state;
}

void StartFrame(State& s) {
    int kept = 0;
    for (int i = 0; i < s.contactCount; ++i) {
        if (IsOver(s.contacts[i])) continue;
        // Compacts in place and keeps the order. The write index never passes i, so no unread
        // contact is overwritten.
        Contact& c = s.contacts[kept++];
        c = s.contacts[i];
        // The new baseline for deltaPosition: FinishFrame measures this frame's movement from
        // here.
        c.frameStart = c.touch.position;
        c.began = false;
    }
    s.contactCount = kept;
    for (ButtonState& b : s.buttons) b.down = b.up = false;
    for (ButtonState& k : s.keys) k.down = k.up = false;
}

void Drain(State& s) {
    size_t write = 0;
    bool blocked = false;
    // An event stamped for a later frame is kept but does not block the ones behind it. In frame
    // 5, a queue stamped 5, 6, 5 applies the first and third and keeps the second, unless the
    // first is refused, in which case all three stay.
    for (size_t read = 0; read < s.queue.size(); ++read) {
        const Event& e = s.queue[read];
        if (!blocked && e.frame <= s.frame) {
            if (Apply(s, e)) continue;
            // Later events wait too, so their order relative to this one is kept.
            blocked = true;
        }
        s.queue[write++] = e;
    }
    s.queue.resize(write);
}

void FinishFrame(State& s) {
    for (int i = 0; i < s.contactCount; ++i) {
        Contact& c = s.contacts[i];
        // A new contact reports Began with no delta even if it already moved. StartFrame then
        // takes its latest position as the baseline, so that early movement shows up in no delta.
        if (c.began) {
            c.touch.phase = TouchPhase::Began;
            c.touch.deltaPosition = Vector2(0.f);
            continue;
        }
        // This is the net movement over the frame, however many moves were applied: going 5 pixels
        // right and back again reads as Stationary. Ended contacts get a delta too but keep their
        // phase.
        c.touch.deltaPosition = c.touch.position - c.frameStart;
        if (IsOver(c)) continue;
        bool moved = c.touch.deltaPosition != Vector2(0.f);
        c.touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

}  // namespace Ink::InputDetail
