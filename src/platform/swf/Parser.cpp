#include "swf/Limits.h"
#include "swf/Movie.h"
#include "swf/Reader.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace zaruvi::swf {

namespace {

enum TagCode : int {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kPlaceObject = 4,
    kRemoveObject = 5,
    kSetBackgroundColor = 9,
    kDoAction = 12,
    kDefineShape2 = 22,
    kPlaceObject2 = 26,
    kRemoveObject2 = 28,
    kDefineShape3 = 32,
    kDefineSprite = 39,
    kFrameLabel = 43,
    kDefineMorphShape = 46,
    kPlaceObject3 = 70,
    kDefineShape4 = 83,
    kDefineMorphShape2 = 84,
};

struct Context {
    Movie* movie = nullptr;
    int tags = 0;
    std::int64_t edges = 0;
    bool backgroundSet = false;
};

QRect readRect(Reader& r) {
    r.align();
    const int n = int(r.ub(5));
    const std::int64_t xmin = r.sb(n), xmax = r.sb(n), ymin = r.sb(n), ymax = r.sb(n);
    r.align();
    const auto clampInt = [](std::int64_t v) {
        return int(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30));
    };
    return QRect(clampInt(xmin), clampInt(ymin), clampInt(std::max<std::int64_t>(0, xmax - xmin)),
                 clampInt(std::max<std::int64_t>(0, ymax - ymin)));
}

QTransform readMatrix(Reader& r) {
    r.align();
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    if (r.ub(1)) {
        const int n = int(r.ub(5));
        sx = r.fb(n);
        sy = r.fb(n);
    }
    if (r.ub(1)) {
        const int n = int(r.ub(5));
        r0 = r.fb(n);
        r1 = r.fb(n);
    }
    const int n = int(r.ub(5));
    const double tx = r.sb(n), ty = r.sb(n);
    r.align();
    return QTransform(sx, r0, r1, sy, tx, ty);
}

ColorTransform readCxform(Reader& r, bool withAlpha) {
    r.align();
    ColorTransform cx;
    const bool hasAdd = r.ub(1), hasMult = r.ub(1);
    const int n = int(r.ub(4));
    const int channels = withAlpha ? 4 : 3;
    if (hasMult)
        for (int i = 0; i < channels; ++i)
            cx.mult[i] = r.sb(n) / 256.0;
    if (hasAdd)
        for (int i = 0; i < channels; ++i)
            cx.add[i] = r.sb(n);
    r.align();
    return cx;
}

Rgba readRgb(Reader& r) {
    Rgba c;
    c.r = r.u8();
    c.g = r.u8();
    c.b = r.u8();
    return c;
}

Rgba readRgba(Reader& r) {
    Rgba c = readRgb(r);
    c.a = r.u8();
    return c;
}

Rgba readColor(Reader& r, int version) {
    return version >= 3 ? readRgba(r) : readRgb(r);
}

int readCount(Reader& r, int version) {
    int n = r.u8();
    if (n == 0xFF && version >= 2)
        n = r.u16();
    return n;
}

// Reads one fill style; nullopt when its type is unknown (the rest of the style data cannot be found).
std::optional<FillStyle> readFill(Reader& r, int version) {
    FillStyle f;
    const int type = r.u8();
    switch (type) {
    case 0x00:
        f.type = FillStyle::Type::Solid;
        f.color = readColor(r, version);
        return f;
    case 0x10:
    case 0x12:
    case 0x13: {
        f.type = type == 0x10   ? FillStyle::Type::Linear
                 : type == 0x12 ? FillStyle::Type::Radial
                                : FillStyle::Type::Focal;
        f.matrix = readMatrix(r);
        const int flags = r.u8();
        f.spread = (flags >> 6) & 3;
        if (f.spread == 3)
            f.spread = 0;
        f.linearRgb = ((flags >> 4) & 3) == 1;
        const int count = flags & 15;
        for (int i = 0; i < count; ++i) {
            GradientStop s;
            s.ratio = r.u8();
            s.color = readColor(r, version);
            f.stops.push_back(s);
        }
        if (type == 0x13)
            f.focal = std::clamp(r.s16() / 256.0, -1.0, 1.0);
        if (count == 0) {
            f.type = FillStyle::Type::Solid;
            f.color = Rgba{0, 0, 0, 255};
        }
        return f;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        f.type = FillStyle::Type::Bitmap;
        r.u16();
        f.matrix = readMatrix(r);
        return f;
    default:
        return std::nullopt;
    }
}

int capOrRound(int v) {
    return v == 3 ? 0 : v;
}

std::optional<LineStyle> readLine(Reader& r, int version) {
    LineStyle l;
    l.width = r.u16();
    if (version < 4) {
        l.color = readColor(r, version);
        return l;
    }
    const int b1 = r.u8(), b2 = r.u8();
    l.startCap = capOrRound((b1 >> 6) & 3);
    l.join = capOrRound((b1 >> 4) & 3);
    l.hasFill = (b1 >> 3) & 1;
    l.noHScale = (b1 >> 2) & 1;
    l.noVScale = (b1 >> 1) & 1;
    l.pixelHinting = b1 & 1;
    l.noClose = (b2 >> 2) & 1;
    if (((b1 >> 4) & 3) == 2)
        l.miterLimit = r.u16() / 256.0;
    if (l.hasFill) {
        auto f = readFill(r, version);
        if (!f)
            return std::nullopt;
        l.fill = *f;
        if (f->type == FillStyle::Type::Solid) {
            l.hasFill = false;
            l.color = f->color;
        }
    } else {
        l.color = readRgba(r);
    }
    return l;
}

std::shared_ptr<StyleSet> readStyles(Reader& r, int version) {
    auto set = std::make_shared<StyleSet>();
    const int fills = readCount(r, version);
    for (int i = 0; i < fills && !r.failed(); ++i) {
        auto f = readFill(r, version);
        if (!f)
            return nullptr;
        set->fills.push_back(std::move(*f));
    }
    const int lines = readCount(r, version);
    for (int i = 0; i < lines && !r.failed(); ++i) {
        auto l = readLine(r, version);
        if (!l)
            return nullptr;
        set->lines.push_back(std::move(*l));
    }
    if (r.failed())
        return nullptr;
    return set;
}

// Reads shape records up to the end record. Returns false when the stream is unusable.
bool readRecords(Reader& r, int version, Context& ctx, std::vector<ShapeRecord>& out,
                 bool allowNewStyles = true) {
    r.align();
    const int bits = r.u8();
    int fillBits = bits >> 4, lineBits = bits & 15;
    int edges = 0;
    while (!r.failed()) {
        ShapeRecord rec;
        if (r.ub(1) == 0) {
            const int flags = int(r.ub(5));
            if (flags == 0)
                return true;
            rec.kind = ShapeRecord::Kind::StyleChange;
            const bool newStyles = flags & 16;
            rec.hasLine = flags & 8;
            rec.hasFill1 = flags & 4;
            rec.hasFill0 = flags & 2;
            rec.hasMove = flags & 1;
            if (rec.hasMove) {
                const int n = int(r.ub(5));
                rec.x = r.sb(n);
                rec.y = r.sb(n);
            }
            if (rec.hasFill0)
                rec.fill0 = r.ub(fillBits);
            if (rec.hasFill1)
                rec.fill1 = r.ub(fillBits);
            if (rec.hasLine)
                rec.line = r.ub(lineBits);
            if (newStyles) {
                if (!allowNewStyles)
                    return false;
                auto styles = readStyles(r, version);
                if (!styles) {
                    // Style data that cannot be read leaves the whole shape unusable.
                    out.clear();
                    return false;
                }
                rec.newStyles = std::move(styles);
                const int nb = r.u8();
                fillBits = nb >> 4;
                lineBits = nb & 15;
            }
        } else {
            if (++edges > limits::kMaxEdgesPerShape || ++ctx.edges > limits::kMaxEdgesPerFile)
                return false;
            const bool straight = r.ub(1);
            const int n = int(r.ub(4)) + 2;
            if (straight) {
                rec.kind = ShapeRecord::Kind::Straight;
                if (r.ub(1)) {
                    rec.x = r.sb(n);
                    rec.y = r.sb(n);
                } else if (r.ub(1)) {
                    rec.y = r.sb(n);
                } else {
                    rec.x = r.sb(n);
                }
            } else {
                rec.kind = ShapeRecord::Kind::Curve;
                rec.x = r.sb(n);
                rec.y = r.sb(n);
                rec.ax = r.sb(n);
                rec.ay = r.sb(n);
            }
        }
        if (r.failed())
            break;
        out.push_back(std::move(rec));
    }
    return false;
}

void defineShape(Reader& r, int code, Context& ctx) {
    const int version = code == kDefineShape ? 1 : code == kDefineShape2 ? 2 : code == kDefineShape3 ? 3 : 4;
    auto shape = std::make_shared<Shape>();
    shape->id = r.u16();
    readRect(r);
    if (version == 4) {
        readRect(r);
        const int flags = r.u8();
        if (flags & 4)
            shape->fillRule = Qt::WindingFill;
    }
    auto styles = readStyles(r, version);
    if (styles) {
        shape->styles = styles;
        // A damaged tail only loses its own edges: what was read is kept.
        readRecords(r, version, ctx, shape->records);
    } else {
        shape->styles = std::make_shared<StyleSet>();
    }
    ctx.movie->dictionary.emplace(shape->id, std::move(shape));
}

// Morph styles are read into a start and an end set of the same size.
bool readMorphFill(Reader& r, FillStyle& a, FillStyle& b) {
    const int type = r.u8();
    switch (type) {
    case 0x00:
        a.type = b.type = FillStyle::Type::Solid;
        a.color = readRgba(r);
        b.color = readRgba(r);
        return true;
    case 0x10:
    case 0x12:
    case 0x13: {
        a.type = b.type = type == 0x10   ? FillStyle::Type::Linear
                          : type == 0x12 ? FillStyle::Type::Radial
                                         : FillStyle::Type::Focal;
        a.matrix = readMatrix(r);
        b.matrix = readMatrix(r);
        const int flags = r.u8();
        a.spread = b.spread = ((flags >> 6) & 3) == 3 ? 0 : (flags >> 6) & 3;
        a.linearRgb = b.linearRgb = ((flags >> 4) & 3) == 1;
        const int count = flags & 15;
        for (int i = 0; i < count; ++i) {
            GradientStop s, e;
            s.ratio = r.u8();
            s.color = readRgba(r);
            e.ratio = r.u8();
            e.color = readRgba(r);
            a.stops.push_back(s);
            b.stops.push_back(e);
        }
        if (type == 0x13) {
            a.focal = std::clamp(r.s16() / 256.0, -1.0, 1.0);
            b.focal = std::clamp(r.s16() / 256.0, -1.0, 1.0);
        }
        if (count == 0) {
            a.type = b.type = FillStyle::Type::Solid;
            a.color = b.color = Rgba{0, 0, 0, 255};
        }
        return true;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        a.type = b.type = FillStyle::Type::Bitmap;
        r.u16();
        a.matrix = readMatrix(r);
        b.matrix = readMatrix(r);
        return true;
    default:
        return false;
    }
}

void defineMorph(Reader& r, int code, Context& ctx) {
    auto morph = std::make_shared<MorphShape>();
    morph->id = r.u16();
    readRect(r);
    readRect(r);
    if (code == kDefineMorphShape2) {
        readRect(r);
        readRect(r);
        r.u8();
    }
    r.u32();
    bool ok = true;
    const int fills = readCount(r, 2);
    for (int i = 0; i < fills && ok && !r.failed(); ++i) {
        FillStyle a, b;
        ok = readMorphFill(r, a, b);
        morph->startStyles.fills.push_back(std::move(a));
        morph->endStyles.fills.push_back(std::move(b));
    }
    const int lines = ok ? readCount(r, 2) : 0;
    for (int i = 0; i < lines && ok && !r.failed(); ++i) {
        LineStyle a, b;
        a.width = r.u16();
        b.width = r.u16();
        if (code == kDefineMorphShape2) {
            const int b1 = r.u8(), b2 = r.u8();
            a.startCap = b.startCap = capOrRound((b1 >> 6) & 3);
            a.join = b.join = capOrRound((b1 >> 4) & 3);
            a.noHScale = b.noHScale = (b1 >> 2) & 1;
            a.noVScale = b.noVScale = (b1 >> 1) & 1;
            a.pixelHinting = b.pixelHinting = b1 & 1;
            a.noClose = b.noClose = (b2 >> 2) & 1;
            if (((b1 >> 4) & 3) == 2)
                a.miterLimit = b.miterLimit = r.u16() / 256.0;
            if ((b1 >> 3) & 1) {
                FillStyle fa, fb;
                ok = readMorphFill(r, fa, fb);
                a.hasFill = b.hasFill = fa.type != FillStyle::Type::Solid;
                a.color = fa.color;
                b.color = fb.color;
                a.fill = std::move(fa);
                b.fill = std::move(fb);
            } else {
                a.color = readRgba(r);
                b.color = readRgba(r);
            }
        } else {
            a.color = readRgba(r);
            b.color = readRgba(r);
        }
        morph->startStyles.lines.push_back(std::move(a));
        morph->endStyles.lines.push_back(std::move(b));
    }
    if (ok && !r.failed()) {
        if (readRecords(r, 4, ctx, morph->startRecords, false))
            readRecords(r, 4, ctx, morph->endRecords, false);
    }
    ctx.movie->dictionary.emplace(morph->id, std::move(morph));
}

const Character* lookup(const Context& ctx, std::uint16_t id) {
    const auto it = ctx.movie->dictionary.find(id);
    return it == ctx.movie->dictionary.end() ? nullptr : it->second.get();
}

void placeObject(Reader& r, int code, Context& ctx, Timeline& tl) {
    ControlTag t;
    t.kind = ControlTag::Kind::Place;
    if (code == kPlaceObject) {
        const std::uint16_t id = r.u16();
        t.depth = r.u16();
        t.hasCharacter = true;
        t.hasMatrix = true;
        t.matrix = readMatrix(r);
        if (r.remaining() > 0) {
            t.hasColor = true;
            t.color = readCxform(r, false);
        }
        t.character = lookup(ctx, id);
        if (!t.character)
            return;
        tl.tags.push_back(std::move(t));
        return;
    }
    const int flags = r.u8();
    int flags2 = 0;
    if (code == kPlaceObject3)
        flags2 = r.u8();
    t.depth = r.u16();
    if (code == kPlaceObject3 && ((flags2 & 0x08) || ((flags2 & 0x10) && !(flags & 0x02))))
        r.string();
    t.move = flags & 0x01;
    t.hasCharacter = flags & 0x02;
    std::uint16_t id = 0;
    if (t.hasCharacter)
        id = r.u16();
    if (flags & 0x04) {
        t.hasMatrix = true;
        t.matrix = readMatrix(r);
    }
    if (flags & 0x08) {
        t.hasColor = true;
        t.color = readCxform(r, true);
    }
    if (flags & 0x10) {
        t.hasRatio = true;
        t.ratio = r.u16();
    }
    if (flags & 0x20)
        r.string();
    if (flags & 0x40)
        t.clipDepth = r.u16();
    if (r.failed())
        return;
    if (!t.move && !t.hasCharacter)
        return;
    if (t.hasCharacter) {
        t.character = lookup(ctx, id);
        if (!t.character)
            return;
    }
    tl.tags.push_back(std::move(t));
}

// Walks a tag list into a timeline; definitions are honoured only at the root.
void readTimeline(Reader& r, Context& ctx, Timeline& tl, bool root) {
    while (!r.atEnd() && !r.failed()) {
        if (++ctx.tags > limits::kMaxTags)
            break;
        const std::uint16_t header = r.u16();
        const int code = header >> 6;
        std::int64_t length = header & 0x3F;
        if (length == 0x3F)
            length = r.u32();
        if (r.failed())
            break;
        Reader body = r.sub(length);
        if (code == kEnd)
            break;
        const int frame = tl.frames();
        if (frame >= limits::kMaxFrames)
            continue;
        switch (code) {
        case kShowFrame:
            tl.frameStart.push_back(int(tl.tags.size()));
            break;
        case kSetBackgroundColor:
            if (root && !ctx.backgroundSet) {
                ctx.movie->background = readRgb(body);
                ctx.movie->background.a = 255;
                ctx.backgroundSet = true;
            }
            break;
        case kDefineShape:
        case kDefineShape2:
        case kDefineShape3:
        case kDefineShape4:
            if (root) {
                Reader peek = body;
                if (!lookup(ctx, peek.u16()))
                    defineShape(body, code, ctx);
            }
            break;
        case kDefineMorphShape:
        case kDefineMorphShape2:
            if (root) {
                Reader peek = body;
                if (!lookup(ctx, peek.u16()))
                    defineMorph(body, code, ctx);
            }
            break;
        case kDefineSprite:
            if (root) {
                const std::uint16_t id = body.u16();
                body.u16();
                if (!lookup(ctx, id)) {
                    auto sprite = std::make_shared<Sprite>();
                    sprite->id = id;
                    readTimeline(body, ctx, sprite->timeline, false);
                    ctx.movie->dictionary.emplace(id, std::move(sprite));
                }
            }
            break;
        case kPlaceObject:
        case kPlaceObject2:
        case kPlaceObject3:
            placeObject(body, code, ctx, tl);
            break;
        case kRemoveObject:
        case kRemoveObject2: {
            ControlTag t;
            t.kind = ControlTag::Kind::Remove;
            if (code == kRemoveObject)
                body.u16();
            t.depth = body.u16();
            if (!body.failed())
                tl.tags.push_back(std::move(t));
            break;
        }
        case kDoAction: {
            ControlTag t;
            t.kind = ControlTag::Kind::Actions;
            t.actions = QByteArray(reinterpret_cast<const char*>(body.pos()), body.remaining());
            tl.tags.push_back(std::move(t));
            break;
        }
        case kFrameLabel: {
            const QByteArray name = body.string().toLower();
            if (name.size() <= limits::kMaxLabelBytes && !tl.labels.contains(name))
                tl.labels.insert(name, frame);
            break;
        }
        default:
            break;
        }
    }
    if (tl.frameStart.size() == 1)
        tl.frameStart.push_back(int(tl.tags.size()));
    else
        tl.tags.resize(tl.frameStart.back());
    // Labels past the last frame point to nothing.
    for (auto it = tl.labels.begin(); it != tl.labels.end();) {
        if (it.value() >= tl.frames())
            it = tl.labels.erase(it);
        else
            ++it;
    }
}

QByteArray inflateBody(const uchar* data, std::int64_t size, std::int64_t expected) {
    // The declared length only caps the output: the buffer grows with what actually inflates, so a short
    // file claiming a huge length costs nothing.
    const std::int64_t cap = std::clamp<std::int64_t>(expected, 0, limits::kMaxBodyBytes);
    QByteArray out;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return {};
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = uInt(std::min<std::int64_t>(size, 0x7FFFFFFF));
    std::int64_t produced = 0;
    while (produced < cap) {
        const std::int64_t want = std::min(cap, std::max<std::int64_t>(64 * 1024, produced * 2));
        out.resize(qsizetype(want));
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = uInt(want - produced);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        produced = want - zs.avail_out;
        if (rc != Z_OK || zs.avail_out > 0)
            break;
    }
    out.resize(qsizetype(produced));
    inflateEnd(&zs);
    return out;
}

} // namespace

ParseResult parseMovie(const QByteArray& file) {
    ParseResult result;
    if (file.size() > limits::kMaxFileBytes) {
        result.error = QStringLiteral("The file is too large for a movie.");
        return result;
    }
    if (file.size() < 8) {
        result.error = QStringLiteral("The file is too short to be a Flash movie.");
        return result;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const QByteArray signature = file.left(3);
    if (signature == "ZWS") {
        result.error = QStringLiteral("LZMA-compressed Flash movies (ZWS) are not supported.");
        return result;
    }
    if (signature != "FWS" && signature != "CWS") {
        result.error = QStringLiteral("The file is not a Flash movie.");
        return result;
    }
    auto movie = std::make_shared<Movie>();
    movie->version = bytes[3];
    if (movie->version == 0) {
        result.error = QStringLiteral("The movie has an invalid version number.");
        return result;
    }
    const std::uint32_t fileLength = std::uint32_t(bytes[4]) | std::uint32_t(bytes[5]) << 8 |
                                     std::uint32_t(bytes[6]) << 16 | std::uint32_t(bytes[7]) << 24;
    QByteArray inflated;
    const uchar* body = bytes + 8;
    std::int64_t bodySize = file.size() - 8;
    if (signature == "CWS") {
        inflated = inflateBody(body, bodySize, std::int64_t(fileLength) - 8);
        body = reinterpret_cast<const uchar*>(inflated.constData());
        bodySize = inflated.size();
    }
    Reader r(body, body + bodySize);
    const QRect stage = readRect(r);
    const std::uint16_t rate = r.u16();
    r.u16();
    if (r.failed()) {
        result.error = QStringLiteral("The movie's header is incomplete.");
        return result;
    }
    movie->stage = stage;
    movie->frameRate = rate / 256.0;
    Context ctx;
    ctx.movie = movie.get();
    readTimeline(r, ctx, movie->root, true);
    result.movie = std::move(movie);
    return result;
}

} // namespace zaruvi::swf
