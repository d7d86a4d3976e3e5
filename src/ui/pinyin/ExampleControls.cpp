#include "pinyin/ExampleControls.h"

#include "kit/AccessibleNames.h"
#include "kit/Fonts.h"
#include "kit/ImageControl.h"
#include "kit/LanguageCaptions.h"

namespace zaruvi::ExampleControls {

namespace {
const char* const kTag = "tag";
const char* const kRole = "exampleRole";
} // namespace

void clear(QWidget* box) {
    const QObjectList children = box->children();
    for (qsizetype i = children.size() - 1; i >= 0; --i)
        if (children[i]->isWidgetType())
            delete children[i];
}

void create(QWidget* box, const QList<DescriptionExample>& examples, const Layout& layout,
            const std::function<void(int tag)>& clicked) {
    const int count = std::min<int>(examples.size(), layout.maxCount);
    int right = 0;
    for (int i = 0; i < count; ++i) {
        const int left = 40 + layout.spacing * (i % layout.perRow);
        const int top = i < layout.perRow ? 24 : 66;

        auto* word =
            withoutCaption(new ClickLabel(box, QStringLiteral("example_word%1").arg(i), examples[i].word));
        word->setFont(Fonts::font(Fonts::kSong, 14));
        word->adjustSize();
        word->move(left, top);

        auto* pinyin = withoutCaption(
            new ClickLabel(box, QStringLiteral("example_pinyin%1").arg(i), examples[i].pinyin));
        pinyin->setFont(Fonts::font(Fonts::kTimesNewRoman, 14));
        pinyin->adjustSize();
        pinyin->move(left + word->width() + 2, top + (word->height() - pinyin->height()) / 2);
        pinyin->setStyleSheet(QStringLiteral("color: #1d5f8a;"));

        auto* speaker = new ImageControl(box, QStringLiteral("example_speaker%1").arg(i));
        speaker->setPicture(QStringLiteral("speaker"));
        nameByKind(speaker, QStringLiteral("speaker"), QStringLiteral("Play"));
        speaker->adjustSize();
        speaker->move(left - 20 - (speaker->width() - 16) / 2,
                      top + (word->height() - speaker->height()) / 2);

        for (QWidget* w : std::initializer_list<QWidget*>{word, pinyin, speaker}) {
            w->setProperty(kTag, i);
            w->setCursor(Qt::PointingHandCursor);
            w->show();
        }
        word->setProperty(kRole, QStringLiteral("word"));
        pinyin->setProperty(kRole, QStringLiteral("pinyin"));
        QObject::connect(word, &ClickLabel::clicked, box, [clicked, i] { clicked(i); });
        QObject::connect(pinyin, &ClickLabel::clicked, box, [clicked, i] { clicked(i); });
        QObject::connect(speaker, &ImageControl::clicked, box, [clicked, i] { clicked(i); });
        right = std::max(right, pinyin->x() + pinyin->width() + 10);
    }
    box->setMinimumSize(right, count > 0 ? 100 : 0);
    box->resize(std::max(box->width(), right), 100);
}

QString pinyinOf(QWidget* box, int tag) {
    for (QObject* child : box->children())
        if (child->property(kRole).toString() == QLatin1String("pinyin") &&
            child->property(kTag).toInt() == tag)
            return static_cast<QLabel*>(child)->text();
    return {};
}

} // namespace zaruvi::ExampleControls
