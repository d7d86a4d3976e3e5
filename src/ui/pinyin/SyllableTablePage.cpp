#include "pinyin/SyllableTablePage.h"

#include "course_data/AppFolder.h"
#include "kit/AccessibleNames.h"
#include "kit/Choice.h"
#include "kit/Fonts.h"
#include "pinyin/PinyinPageStyle.h"
#include "pinyin/PinyinTexts.h"
#include "pinyin/SyllableTable.h"

namespace zaruvi {

namespace {
const SyllableTable& table() {
    static const SyllableTable t(PinyinTexts::syllableGroups(), PinyinTexts::syllableKey());
    return t;
}
} // namespace

SyllableTablePage::SyllableTablePage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("pd"), QStringLiteral("Img2"), parent)
    , StringGrid1(new StringGrid(this, QStringLiteral("StringGrid1"), 2, 15)) {
    PinyinPageStyle::grid(StringGrid1, 10, 10);
    nameByKind(StringGrid1, QStringLiteral("syllable_table"), QStringLiteral("Syllable table"));
    onChoice(StringGrid1, this, [this] { StringGrid1Click(); });

    TntListBox2 = new QListWidget(this);
    TntListBox2->setObjectName(QStringLiteral("TntListBox2"));
    nameByKind(TntListBox2, QStringLiteral("syllables"), QStringLiteral("Syllables"));
    TntListBox2->setGeometry(StringGrid1->x() + 143, StringGrid1->y(), 110, StringGrid1->height());
    TntListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    TntListBox2->setFont(Fonts::font(Fonts::kTimesNewRoman, 13));
    TntListBox2->setStyleSheet(
        QStringLiteral("QListWidget { background: #fbfaf5; border: 1px solid #c9c2ad; }"
                       "QListWidget::item:selected { background: #f3c969; color: black; }"));
    onChoice(TntListBox2, this, [this] { TntListBox2Click(); });

    TntShape2 = new QFrame(this);
    TntShape2->setObjectName(QStringLiteral("TntShape2"));
    TntShape2->setGeometry(300, 30, 420, 340);
    TntShape2->setStyleSheet(
        QStringLiteral("QFrame#TntShape2 { background: #fffdf6; border: 2px solid #d9cfae; "
                       "border-radius: 18px; }"));
    TntLabel20 = PinyinPageStyle::bigLabel(this, QStringLiteral("TntLabel20"), 54, true);
    TntLabel20->setGeometry(310, 50, 400, 110);
    lbl_pddz = PinyinPageStyle::bigLabel(this, QStringLiteral("lbl_pddz"), 80, false);
    lbl_pddz->setGeometry(310, 170, 400, 180);
    lbl_pddz->setStyleSheet(QStringLiteral("color: #2b2b2b; background: transparent;"));

    list(QStringLiteral("b"));
    TntLabel20->setText(QStringLiteral("ba"));
    lbl_pddz->setText(QStringLiteral("巴"));
}

void SyllableTablePage::list(const QString& head) {
    const QSignalBlocker block(TntListBox2);
    TntListBox2->clear();
    TntListBox2->addItems(table().syllablesOf(head));
    TntListBox2->setCurrentRow(-1);
}

void SyllableTablePage::StringGrid1Click() {
    const QString head =
        StringGrid1->cell(std::max(StringGrid1->currentColumn(), 0), std::max(StringGrid1->currentRow(), 0));
    if (head.isEmpty())
        return;
    list(head);
}

void SyllableTablePage::TntListBox2Click() {
    const QListWidgetItem* item = TntListBox2->currentItem();
    if (!item)
        return;
    const QString syllable = item->text();
    TntLabel20->setText(syllable);
    const auto entry = table().entry(syllable);
    // Only a changed key text could lack an entry: the syllable is shown without character or sound.
    lbl_pddz->setText(entry ? entry->character : QString());
    if (!entry || entry->recording.isEmpty())
        return;
    m_context.playFile(
        AppFolder::current().dataPath(QStringLiteral("mp3/") + entry->recording + QStringLiteral(".mp3")));
    m_context.setModelPinyin(entry->recording);
}

} // namespace zaruvi
