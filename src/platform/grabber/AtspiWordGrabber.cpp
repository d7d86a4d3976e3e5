#include "grabber/AtspiWordGrabber.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QMetaObject>
#include <QRect>

#include <chrono>

#include <poll.h>
#include <unistd.h>

// C libraries last: their headers define names Qt's headers use.
#include <atspi/atspi.h>
#include <xcb/xcb.h>

namespace zaruvi {

namespace {

// ---- X11: the pointer, the process of the window under it, the PRIMARY selection ----------------------

template <typename T> struct Reply {
    T* p = nullptr;
    explicit Reply(T* reply)
        : p(reply) {}
    ~Reply() { free(p); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_NONE);
}

long windowPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.p) < 4)
        return -1;
    return long(*static_cast<const uint32_t*>(xcb_get_property_value(r.p)));
}

// The process of a top-level window: its own _NET_WM_PID or, inside a window manager's frame, its client's.
long processOf(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom, int depth = 0) {
    if (w == XCB_NONE)
        return -1;
    long pid = windowPid(c, w, pidAtom);
    if (pid > 0 || depth >= 2)
        return pid;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree)
        return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree.p);
    for (int i = xcb_query_tree_children_length(tree.p) - 1; i >= 0 && pid <= 0; --i) // topmost first
        pid = processOf(c, children[i], pidAtom, depth + 1);
    return pid;
}

// The PRIMARY selection as UTF-8 text, at most `maxBytes`; empty when there is none or its owner does not
// answer in `waitMs`.
QString primarySelection(xcb_connection_t* c, xcb_window_t requestor, xcb_atom_t utf8, xcb_atom_t property,
                         int waitMs, uint32_t maxBytes) {
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, XCB_ATOM_PRIMARY), nullptr));
    if (!owner || owner->owner == XCB_NONE)
        return {};
    xcb_convert_selection(c, requestor, XCB_ATOM_PRIMARY, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const bool notify = (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
            const xcb_atom_t answered =
                notify ? reinterpret_cast<xcb_selection_notify_event_t*>(e)->property : 0;
            free(e);
            if (!notify)
                continue;
            if (answered == XCB_NONE)
                return {};
            Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
                c, xcb_get_property(c, 1, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxBytes / 4),
                nullptr));
            if (!r || r->format != 8)
                return {};
            return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.p)),
                                     xcb_get_property_value_length(r.p));
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(c))
            return {};
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, int(left.count()));
    }
}

// ---- AT-SPI: the accessible text under a point -------------------------------------------------------

struct Found {
    bool ok = false;
    QString text;
    int index = 0;
    QRect character;
    QString key; // what was found, to report each character once
};

template <typename T> void unref(T* object) {
    if (object)
        g_object_unref(object);
}

void clear(GError*& error) {
    if (error)
        g_error_free(error);
    error = nullptr;
}

// The deepest accessible at the point, starting from a window that contains it; a new reference.
AtspiAccessible* deepestAt(AtspiAccessible* window, int x, int y) {
    GError* error = nullptr;
    AtspiAccessible* current = ATSPI_ACCESSIBLE(g_object_ref(window));
    for (int depth = 0; depth < 40; ++depth) {
        AtspiComponent* component = atspi_accessible_get_component_iface(current);
        if (!component)
            break;
        AtspiAccessible* child =
            atspi_component_get_accessible_at_point(component, x, y, ATSPI_COORD_TYPE_SCREEN, &error);
        clear(error);
        unref(component);
        if (!child || child == current) {
            unref(child);
            break;
        }
        unref(current);
        current = child;
    }
    return current;
}

Found textAt(AtspiAccessible* accessible, int x, int y) {
    Found found;
    GError* error = nullptr;
    AtspiText* text = atspi_accessible_get_text_iface(accessible);
    if (!text)
        return found;
    const int offset = atspi_text_get_offset_at_point(text, x, y, ATSPI_COORD_TYPE_SCREEN, &error);
    clear(error);
    const int count = offset >= 0 ? atspi_text_get_character_count(text, &error) : 0;
    clear(error);
    if (offset >= 0 && offset < count) {
        // A window around the character is enough, however long the document.
        const int from = std::max(0, offset - 40);
        const int to = std::min(count, offset + 41);
        gchar* piece = atspi_text_get_text(text, from, to, &error);
        clear(error);
        if (piece) {
            const QString s = QString::fromUtf8(piece);
            g_free(piece);
            // AT-SPI counts characters; the capture counts UTF-16 units.
            int units = 0;
            for (int k = 0; k < offset - from && units < s.size(); ++k)
                units += (s[units].isHighSurrogate() && units + 1 < s.size()) ? 2 : 1;
            if (units < s.size()) {
                found.ok = true;
                found.text = s;
                found.index = units;
                if (AtspiRect* r =
                        atspi_text_get_character_extents(text, offset, ATSPI_COORD_TYPE_SCREEN, &error)) {
                    found.character = QRect(r->x, r->y, r->width, r->height);
                    g_free(r);
                }
                clear(error);
            }
        }
    }
    unref(text);
    return found;
}

// The accessible text under the point in the applications of `pid` (any when -1), never in `self`'s.
Found accessibleTextAt(int x, int y, long pid, long self) {
    Found found;
    GError* error = nullptr;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop)
        return found;
    const int apps = atspi_accessible_get_child_count(desktop, &error);
    clear(error);
    for (int a = 0; a < apps && !found.ok; ++a) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, a, &error);
        clear(error);
        if (!app)
            continue;
        const long appPid = long(atspi_accessible_get_process_id(app, &error));
        clear(error);
        if (appPid == self || (pid > 0 && appPid != pid)) {
            unref(app);
            continue;
        }
        const int windows = atspi_accessible_get_child_count(app, &error);
        clear(error);
        for (int w = 0; w < windows && !found.ok; ++w) {
            AtspiAccessible* window = atspi_accessible_get_child_at_index(app, w, &error);
            clear(error);
            if (!window)
                continue;
            AtspiStateSet* states = atspi_accessible_get_state_set(window);
            const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
            unref(states);
            AtspiComponent* component = showing ? atspi_accessible_get_component_iface(window) : nullptr;
            const bool inside =
                component && atspi_component_contains(component, x, y, ATSPI_COORD_TYPE_SCREEN, &error);
            clear(error);
            unref(component);
            if (inside) {
                AtspiAccessible* deepest = deepestAt(window, x, y);
                found = textAt(deepest, x, y);
                if (found.ok)
                    found.key = QStringLiteral("%1:%2:%3:%4")
                                    .arg(appPid)
                                    .arg(quintptr(deepest))
                                    .arg(found.index)
                                    .arg(found.text);
                unref(deepest);
            }
            unref(window);
        }
        unref(app);
    }
    unref(desktop);
    return found;
}

// Programs expose their texts once the session says accessibility is on; the flag is restored when
// capture ends.
bool setAccessibilityEnabled(bool enabled, bool* wasEnabled) {
    // Plain method calls: a QDBusInterface would first introspect the bus object, a round trip more, and
    // Qt keeps what it builds from that answer for the life of the process.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const auto call = [&bus](const QString& method, const QVariantList& arguments) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), method);
        message.setArguments(arguments);
        return bus.call(message, QDBus::Block, 1000);
    };
    if (wasEnabled) {
        const QDBusReply<QDBusVariant> reply =
            call(QStringLiteral("Get"), {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled")});
        *wasEnabled = reply.isValid() && reply.value().variant().toBool();
        if (*wasEnabled)
            return true;
    }
    const QDBusMessage set =
        call(QStringLiteral("Set"), {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
                                     QVariant::fromValue(QDBusVariant(enabled))});
    return set.type() == QDBusMessage::ReplyMessage;
}

} // namespace

AtspiWordGrabber::AtspiWordGrabber(int intervalMs, int atspiTimeoutMs)
    : m_intervalMs(intervalMs)
    , m_atspiTimeoutMs(atspiTimeoutMs) {}

AtspiWordGrabber::~AtspiWordGrabber() {
    stop();
}

void AtspiWordGrabber::start(Sink sink) {
    stop();
    m_sink = std::move(sink);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = false;
    }
    const int generation = ++m_generation;
    m_thread = std::thread([this, generation] { run(generation); });
}

void AtspiWordGrabber::stop() {
    ++m_generation; // captures already on their way are dropped when they arrive
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_sink = nullptr;
}

void AtspiWordGrabber::deliver(int generation, const WordCapture& capture) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, capture] {
            if (generation == m_generation && m_sink)
                m_sink(capture);
        },
        Qt::QueuedConnection);
}

void AtspiWordGrabber::run(int generation) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) { // no X display: silent
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t pidAtom = internAtom(c, "_NET_WM_PID");
    const xcb_atom_t utf8 = internAtom(c, "UTF8_STRING");
    const xcb_atom_t property = internAtom(c, "ZARUVI_CAPTURE");
    const xcb_window_t requestor = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, requestor, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(c);

    // AT-SPI on this thread only: its bus connection is served by a main context of our own, never by the
    // interface thread's loop.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    atspi_set_main_context(context);
    const bool atspi = atspi_init() != 2;
    bool wasEnabled = true;
    if (atspi) {
        atspi_set_main_context(context);
        atspi_set_timeout(m_atspiTimeoutMs, 1000);
        setAccessibilityEnabled(true, &wasEnabled);
    }

    const long self = long(getpid());
    QPoint lastPointer(-1, -1);
    QString lastKey;
    QString lastSelection = primarySelection(c, requestor, utf8, property, 100, 4096); // only new ones count
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return m_stopping; });
        if (m_stopping)
            break;
        lock.unlock();
        while (g_main_context_iteration(context, FALSE)) {
        }
        Reply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
        if (!pointer) {
            if (xcb_connection_has_error(c))
                break;
            lock.lock();
            continue;
        }
        const QPoint at(pointer->root_x, pointer->root_y);
        if (at != lastPointer) {
            lastPointer = at;
            const long pid = processOf(c, pointer->child, pidAtom);
            if (pid != self) {
                const Found found = atspi ? accessibleTextAt(at.x(), at.y(), pid, self) : Found();
                if (found.ok) {
                    if (found.key != lastKey) {
                        lastKey = found.key;
                        // Just below the character, from the pointer's column.
                        const int y =
                            found.character.height() > 0 ? found.character.bottom() + 3 : at.y() + 16;
                        deliver(generation, WordCapture{QPoint(at.x(), y), found.text, found.index});
                    }
                } else {
                    lastKey.clear();
                    const QString selection = primarySelection(c, requestor, utf8, property, 200, 4096);
                    if (!selection.isEmpty() && selection != lastSelection)
                        deliver(generation, WordCapture{at + QPoint(0, 16), selection, 0});
                    if (!selection.isEmpty())
                        lastSelection = selection;
                }
            }
        }
        lock.lock();
    }
    if (lock.owns_lock())
        lock.unlock();

    if (atspi) {
        if (!wasEnabled)
            setAccessibilityEnabled(false, nullptr);
        atspi_exit();
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    xcb_destroy_window(c, requestor);
    xcb_disconnect(c);
}

} // namespace zaruvi
