// Where a season window opens: beside the main window, so that the record it shows stays in sight.
#include <gtest/gtest.h>

#include <QRect>

#include "common/ui/season/season_window_frame.h"
#include "support/qt_printers.h"

namespace inspection::ui {
namespace {

struct PlaceCase {
    const char* what;
    QRect main;
    QRect expected;
};

TEST(SeasonWindowPlace, BesideTheMainWindowNarrowedToTheRoomOrAtTheRightEdge) {
    const QRect screen(0, 0, 1920, 1040);
    const QSize size(1000, 600);
    const int minimum = 500;
    // The room is what lies right of the main window. 10 + 800 = 810 leaves 1110, enough for 1000.
    // 1100 leaves 820, at least the minimum of 500, so the width shrinks to 820. 1600 leaves only
    // 320, so the full width goes to 1920 - 1000 = 920, over the main window.
    const PlaceCase cases[] = {
        {"room to spare", QRect(10, 40, 800, 700), QRect(810, 40, 1000, 600)},
        {"narrowed to the room", QRect(0, 30, 1100, 700), QRect(1100, 30, 820, 600)},
        {"below the top of the screen", QRect(0, -20, 800, 700), QRect(800, 0, 1000, 600)},
        {"too little room: at the right edge", QRect(0, 0, 1600, 900), QRect(920, 0, 1000, 600)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect place = place_beside(size, minimum, c.main, screen);
        EXPECT_EQ(place, c.expected);
        // Touching the edge counts as inside: 1100 + 820 ends exactly at 1920.
        EXPECT_TRUE(screen.contains(place));
    }
}

}  // namespace
}  // namespace inspection::ui
