#pragma once

#include "pinyin/DescriptionStore.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace zaruvi {

// The example controls of the initials and finals pages: per example a word label, a pinyin label and
// a speaker image, all tagged with the example's index, created in a scroll box's content widget.
namespace ExampleControls {
struct Layout {
    int perRow;   // 4 on the initials page, 3 on the finals page
    int spacing;  // 200 or 240
    int maxCount; // 8 or 6
};
// Frees the box's children, last one first.
void clear(QWidget* box);
// Creates the controls; a click on any of them calls `clicked` with the tag.
void create(QWidget* box, const QList<DescriptionExample>& examples, const Layout& layout,
            const std::function<void(int tag)>& clicked);
// The pinyin label's text of example `tag` (what the speak action speaks), or empty.
QString pinyinOf(QWidget* box, int tag);
} // namespace ExampleControls

} // namespace zaruvi
