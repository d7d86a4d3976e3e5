#pragma once

#include <QPoint>
#include <QSize>

namespace zaruvi {

// The splash window's rules: where it stands and the one tick counter all splash windows share.
class Splash {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 478;
    static constexpr int kTickMs = 1000;
    static constexpr int kClosingTick = 8;

    // Left (screen width - 648) / 2 and top (screen height - 468) / 2, halves rounded to even
    // (a 1023-pixel-wide screen gives 188, a 1025-pixel one 188 as well).
    static QPoint position(const QSize& screen);

    // Counts one tick of any splash window's timer. True when this tick reaches the closing tick: the
    // ticking timer stops, the most recent splash window closes and the count starts again from 1.
    static bool tick();
    static int ticks();
    // The count as at program start (tests).
    static void resetTicks(int value = 0);
};

} // namespace zaruvi
