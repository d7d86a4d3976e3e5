#include "pinyin/FinalsPage.h"

namespace zaruvi {

FinalsPage::FinalsPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("ymxx"), QStringLiteral("img1"), parent)
    , TntStringGrid2(new StringGrid(this, QStringLiteral("TntStringGrid2"), 3, 15))
{
    TntStringGrid2->setGeometry(10, 10, 48 * 3 + 4, 15 * 26 + 4);
    TntStringGrid2->horizontalHeader()->setDefaultSectionSize(48);
    TntStringGrid2->verticalHeader()->setDefaultSectionSize(26);
    connect(TntStringGrid2, &QTableWidget::cellClicked, this, [this] { FinalsPage::TntStringGrid2Click(); });
}

void FinalsPage::TntStringGrid2Click() {}

} // namespace zaruvi
