#include "characters/ReadingPage.h"

#include "characters/ReadingTexts.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "kit/AccessibleNames.h"
#include "kit/Choice.h"
#include "kit/Controls.h"
#include "kit/Fonts.h"

#include <QDir>

namespace zaruvi {

namespace {

QStringList titleList(const QString& relative) {
    return ReadLineList(AppFolder::current().dataPath(relative)).value_or(QStringList());
}

} // namespace

ReadingPage::ReadingPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("kyyd"), QStringLiteral("img7"), parent) {}

// The tabs, lists and panes, with the titles and the first texts read from the data folder.
void ReadingPage::build() {
    const QFont cjk = Fonts::font(Fonts::kInterface);

    const QString tabs[] = {QStringLiteral("成语故事"), QStringLiteral("古诗欣赏"), QStringLiteral("笑话"),
                            QStringLiteral("绕口令")};
    QPushButton** buttons[] = {&button_kwyd1, &button_kwyd2, &button_kwyd3, &button_kwyd4};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = named(new QPushButton(tabs[i], this), QStringLiteral("button_kwyd%1").arg(i + 1));
        b->setGeometry(10 + i * 112, 8, 104, 30);
        b->setCheckable(true);
        QFont f = cjk;
        f.setPixelSize(14);
        b->setFont(f);
        *buttons[i] = b;
    }

    QFont listFont = cjk;
    listFont.setPixelSize(14);
    QListWidget** lists[] = {&TntListBox3, &TntListBox6, &TntListBox5};
    const QString listNames[] = {QStringLiteral("TntListBox3"), QStringLiteral("TntListBox6"),
                                 QStringLiteral("TntListBox5")};
    for (int i = 0; i < 3; ++i) {
        QListWidget* list = named(new QListWidget(this), listNames[i]);
        list->setGeometry(10, 46, 126, 524);
        list->setFont(listFont);
        list->setTextElideMode(Qt::ElideRight);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        *lists[i] = list;
    }
    TntListBox3->addItems(ReadingTexts::idiomTitles());
    // The poem and joke titles come with the course data, in the order of the keys of their files.
    TntListBox6->addItems(titleList(QStringLiteral("Poems/poem_titles.txt")));
    TntListBox5->addItems(titleList(QStringLiteral("xiaohua/joke_titles.txt")));
    for (QListWidget* list : {TntListBox6, TntListBox5}) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setToolTip(list->item(i)->text());
        list->hide();
    }

    QFont textFont = cjk;
    textFont.setPixelSize(17);
    kwyd = named(new QPlainTextEdit(this), QStringLiteral("kwyd"));
    kwyd->setGeometry(144, 46, 636, 524);
    kwyd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    kwyd->setFont(textFont);
    mem_rkl = named(new QPlainTextEdit(this), QStringLiteral("mem_rkl"));
    mem_rkl->setGeometry(10, 46, 766, 524);
    mem_rkl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mem_rkl->setFont(textFont);
    mem_rkl->hide();
    nameByKind(kwyd, QStringLiteral("reading_text"), QStringLiteral("Text"));
    // Each list, and the tongue twisters' text, is named by the button that shows it.
    nameAfter(TntListBox3, button_kwyd1);
    nameAfter(TntListBox6, button_kwyd2);
    nameAfter(TntListBox5, button_kwyd3);
    nameAfter(mem_rkl, button_kwyd4);
    for (QPlainTextEdit* pane : {kwyd, mem_rkl})
        pane->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffdf7; padding: 8px; }"));

    // What the panes hold before a tab is chosen: the first idiom story and the tongue twisters.
    loadLines(kwyd, QStringLiteral("cygs/0.txt"));
    loadLines(mem_rkl, QStringLiteral("cygs/rkl.txt"));

    connect(button_kwyd1, &QPushButton::clicked, this, &ReadingPage::button_kwyd1Click);
    connect(button_kwyd2, &QPushButton::clicked, this, &ReadingPage::button_kwyd2Click);
    connect(button_kwyd3, &QPushButton::clicked, this, &ReadingPage::button_kwyd3Click);
    connect(button_kwyd4, &QPushButton::clicked, this, &ReadingPage::button_kwyd4Click);
    onChoice(TntListBox3, this, [this] { TntListBox3Click(); });
    onChoice(TntListBox6, this, [this] { TntListBox6Click(); });
    onChoice(TntListBox5, this, [this] { TntListBox5Click(); });

    m_pressed = button_kwyd1;
    enter();
}

void ReadingPage::enter() {
    ensureBuilt();
    for (QPushButton* b : {button_kwyd1, button_kwyd2, button_kwyd3, button_kwyd4}) {
        b->setChecked(b == m_pressed);
        b->setStyleSheet(b == m_pressed ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    }
}

void ReadingPage::pressTab(QPushButton* tab) {
    m_pressed = tab;
    enter();
}

bool ReadingPage::loadLines(QPlainTextEdit* pane, const QString& relative, QString* error) {
    const std::optional<QStringList> lines = ReadLineList(AppFolder::current().dataPath(relative), error);
    if (!lines)
        return false;
    pane->setPlainText(lines->join(u'\n'));
    return true;
}

void ReadingPage::showList(QListWidget* list) {
    mem_rkl->hide();
    for (QListWidget* l : {TntListBox3, TntListBox6, TntListBox5})
        l->setVisible(l == list);
    if (list->count() == 0)
        return;
    // The first item is shown also when it is the current one already, and only once.
    {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(0);
    }
    if (list == TntListBox3)
        TntListBox3Click();
    else if (list == TntListBox6)
        TntListBox6Click();
    else
        TntListBox5Click();
}

void ReadingPage::button_kwyd1Click() {
    pressTab(button_kwyd1);
    showList(TntListBox3);
}

void ReadingPage::button_kwyd2Click() {
    m_poems = ReadTextFile(AppFolder::current().dataPath(QStringLiteral("Poems/poems.txt")));
    pressTab(button_kwyd2);
    showList(TntListBox6);
}

void ReadingPage::button_kwyd3Click() {
    pressTab(button_kwyd3);
    showList(TntListBox5);
}

void ReadingPage::button_kwyd4Click() {
    // Without the file the pane keeps what it held.
    loadLines(mem_rkl, QStringLiteral("cygs/rkl.txt"));
    mem_rkl->show();
    mem_rkl->raise();
    pressTab(button_kwyd4);
}

void ReadingPage::TntListBox3Click() {
    const int i = TntListBox3->currentRow();
    if (i < 0)
        return;
    const QString relative = QStringLiteral("cygs/%1.txt").arg(i);
    QString error;
    if (!loadLines(kwyd, relative, &error) && m_context.dialogs)
        m_context.dialogs->message(
            m_context.window, Dialogs::Icon::Error, QString(),
            QStringLiteral("Cannot open file \"%1\". %2")
                .arg(QDir::toNativeSeparators(AppFolder::current().dataPath(relative)), error));
}

void ReadingPage::TntListBox6Click() {
    const int k = TntListBox6->currentRow() + 1;
    if (k < 1)
        return;
    kwyd->setPlainText(ReadingTexts::poem(m_poems, k));
}

void ReadingPage::TntListBox5Click() {
    const int i = TntListBox5->currentRow();
    if (i < 0)
        return;
    const QString jokes = ReadTextFile(AppFolder::current().dataPath(QStringLiteral("xiaohua/joke.txt")));
    kwyd->setPlainText(ReadingTexts::joke(jokes, i));
}

} // namespace zaruvi
