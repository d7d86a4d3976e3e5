#include "pinyin/InitialsPage.h"

namespace zaruvi {

InitialsPage::InitialsPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("smxx"), QStringLiteral("img0"), parent)
    , TntStringGrid1(new StringGrid(this, QStringLiteral("TntStringGrid1"), 2, 15))
{
    TntStringGrid1->setGeometry(10, 10, 48 * 2 + 4, 15 * 26 + 4);
    TntStringGrid1->horizontalHeader()->setDefaultSectionSize(48);
    TntStringGrid1->verticalHeader()->setDefaultSectionSize(26);
    connect(TntStringGrid1, &QTableWidget::cellClicked, this, [this] { InitialsPage::TntStringGrid1Click(); });
}

void InitialsPage::TntStringGrid1Click() {}

} // namespace zaruvi
