/*
 * Talks to the X server over a connection of its own, as a client separate from the programs under
 * test. The constructor connects and finds the root window of the default screen; shown_windows
 * walks the children of that root, and ask_to_close sends one of them a close request by its id.
 * Queries wait for their replies, so each list is a snapshot that may be out of date once it
 * returns.
 */
#include "support/x_display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace inspection::test_support {

namespace {

// XCB hands out replies allocated with malloc, which the caller frees. A null reply, as after a
// failed request, is fine here: unique_ptr does not call its deleter on null.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

}  // namespace

XDisplay::XDisplay() {
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    // xcb_connect reports failure through an error state, not a null pointer, and even a failed
    // connection has to be released. Resetting the pointer makes connected() false and keeps the
    // destructor from releasing it twice.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The display string names the screen: ":0.1" gives screen_number 1, so one step leads to the
    // second screen.
    for (int n = 0; n < screen_number; ++n) xcb_screen_next(&screens);
    root_ = screens.data->root;
}

XDisplay::~XDisplay() {
    if (connection_) xcb_disconnect(connection_);
}

// Needs an open connection. The 0 lets the server create a name it does not know yet.
std::uint32_t XDisplay::atom(const char* name) const {
    auto reply = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

std::vector<XWindow> XDisplay::shown_windows() const {
    std::vector<XWindow> shown;
    if (!connection_) return shown;
    auto tree =
        owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) return shown;
    const xcb_atom_t name_atom = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t pid_atom = atom("_NET_WM_PID");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int n = 0; n < xcb_query_tree_children_length(tree.get()); ++n) {
        const xcb_window_t window = children[n];
        auto attributes = owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        // A window can vanish between the tree query and this one; it then has no reply and is
        // left out like an unmapped one.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        XWindow seen;
        seen.id = window;
        // The length counts units of four bytes, so at most 4096 bytes of title are read. A window
        // without the property gives an empty value.
        if (auto title = owned(xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window, name_atom, utf8, 0, 1024),
                nullptr))) {
            seen.title =
                QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(title.get())),
                                  xcb_get_property_value_length(title.get()));
        }
        // One unit is asked for, and anything but exactly four bytes leaves pid at 0.
        if (auto pid = owned(xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, window, pid_atom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            pid && xcb_get_property_value_length(pid.get()) == 4) {
            seen.pid = *static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get()));
        }
        shown.push_back(seen);
    }
    return shown;
}

void XDisplay::ask_to_close(std::uint32_t window) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // No reply is awaited here, so without the flush the request could stay in the output buffer.
    xcb_flush(connection_);
}

}  // namespace inspection::test_support
