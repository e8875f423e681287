#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace inspection::test_support {

// A top-level window on the X display, as another client sees it.
struct XWindow {
    std::uint32_t id = 0;
    QString title;   // _NET_WM_NAME
    qint64 pid = 0;  // _NET_WM_PID
};

// The X display of $DISPLAY, seen as the desktop sees the programs' windows: which are shown,
// in which stacking order, and a close asked for as the title bar's button asks for it.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool connected() const { return connection_ != nullptr; }
    // The mapped top-level windows, from the bottom of the stack to its top.
    std::vector<XWindow> shown_windows() const;
    // Sends the window WM_DELETE_WINDOW, as a window manager does for the close button.
    void ask_to_close(std::uint32_t window) const;

private:
    std::uint32_t atom(const char* name) const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

}  // namespace inspection::test_support
