#include "characters/PictureCardPage.h"

#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"

namespace zaruvi {

PictureCardPage::PictureCardPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("ktsz"), QStringLiteral("img8"), parent)
    , cmb_lb(new QComboBox(this))
{
    cmb_lb->setObjectName(QStringLiteral("cmb_lb"));
    cmb_lb->setGeometry(20, 16, 180, 26);
}

void PictureCardPage::loadLists()
{
    const AppFolder folder = AppFolder::current();
    const QStringList categories =
        ReadLineList(folder.dataPath(QStringLiteral("picture/card_list.txt"))).value_or(QStringList());
    {
        const QSignalBlocker block(cmb_lb);
        cmb_lb->clear();
        cmb_lb->addItems(categories);
        if (cmb_lb->count() > 0)
            cmb_lb->setCurrentIndex(0);
    }
    lst_js = ReadLineList(folder.dataPath(QStringLiteral("picture/fruit/fruit-list.txt"))).value_or(QStringList());
}

} // namespace zaruvi
