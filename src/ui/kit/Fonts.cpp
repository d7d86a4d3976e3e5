#include "kit/Fonts.h"

#include <QHash>

namespace zaruvi::Fonts {

namespace {

const QString kUMing = QStringLiteral("AR PL UMing CN");
const QString kNotoSerifCjk = QStringLiteral("Noto Serif CJK SC");
const QString kNotoSansCjk = QStringLiteral("Noto Sans CJK SC");
const QString kMicroHei = QStringLiteral("WenQuanYi Micro Hei");

const QHash<QString, QStringList>& table() {
    static const QHash<QString, QStringList> t = [] {
        const QStringList serif{QStringLiteral("Liberation Serif"), kUMing, kNotoSerifCjk};
        const QStringList sans{QStringLiteral("Liberation Sans"), kMicroHei, kNotoSansCjk};
        const QStringList mono{QStringLiteral("Liberation Mono"), kUMing, kNotoSerifCjk};
        const QStringList song{kUMing, kNotoSerifCjk};
        QHash<QString, QStringList> h;
        h.insert(kTimesNewRoman.toLower(), serif);
        h.insert(kArial.toLower(), sans);
        h.insert(kCourierNew.toLower(), mono);
        for (const QString& name : {kSong, QStringLiteral("SimSun"), QStringLiteral("宋体"),
                                    QStringLiteral("NSimSun"), QStringLiteral("新宋体"), kMincho})
            h.insert(name.toLower(), song);
        // Latin first: the sans Chinese face lacks some tone-marked vowels (ǎ, ǐ, ǒ, ǔ) and the script g.
        h.insert(kInterface.toLower(), {QStringLiteral("DejaVu Sans"), kMicroHei, kNotoSansCjk});
        h.insert(kKai.toLower(), {QStringLiteral("AR PL UKai CN"), kUMing, kNotoSerifCjk});
        return h;
    }();
    return t;
}

} // namespace

QStringList families(const QString& face) {
    return table().value(face.toLower(), QStringList{face});
}

QFont font(const QString& face) {
    QFont f;
    f.setFamilies(families(face));
    return f;
}

QFont font(const QString& face, int pointSize) {
    QFont f = font(face);
    f.setPointSize(pointSize);
    return f;
}

QFont pixelFont(const QString& face, int pixelSize) {
    QFont f = font(face);
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace zaruvi::Fonts
