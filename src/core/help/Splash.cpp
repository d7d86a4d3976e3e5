#include "help/Splash.h"

#include <cmath>

namespace zaruvi {

namespace {
int& counter() {
    static int value = 0;
    return value;
}
} // namespace

QPoint Splash::position(const QSize& screen) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return {int(std::nearbyint((screen.width() - 648) / 2.0)),
            int(std::nearbyint((screen.height() - 468) / 2.0))};
}

bool Splash::tick() {
    if (++counter() < kClosingTick)
        return false;
    counter() = 1;
    return true;
}

int Splash::ticks() {
    return counter();
}

void Splash::resetTicks(int value) {
    counter() = value;
}

} // namespace zaruvi
