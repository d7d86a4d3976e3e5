// Parses a movie and, when it loads, plays and draws twenty frames of it into a small picture.
#include "swf/Movie.h"
#include "swf/Player.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zaruvi::swf;
    const ParseResult res = parseMovie(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!res.movie)
        return 0;
    Player player(res.movie);
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&] {
        QPainter p(&img);
        player.render(p, QRectF(0, 0, 32, 32));
    };
    draw();
    for (int i = 0; i < 20; ++i) {
        player.tick();
        draw();
    }
    player.gotoLabel(QStringLiteral("s1"));
    player.gotoFrame(player.frameCount() / 2);
    player.gotoFrame(0);
    draw();
    return 0;
}
