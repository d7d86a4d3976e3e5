#include "pinyin/SyllableTablePage.h"

namespace zaruvi {

SyllableTablePage::SyllableTablePage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("pd"), QStringLiteral("Img2"), parent)
    , StringGrid1(new StringGrid(this, QStringLiteral("StringGrid1"), 2, 15))
{
    StringGrid1->setGeometry(10, 10, 48 * 2 + 4, 15 * 26 + 4);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(48);
    StringGrid1->verticalHeader()->setDefaultSectionSize(26);
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this] { SyllableTablePage::StringGrid1Click(); });
}

void SyllableTablePage::StringGrid1Click() {}

} // namespace zaruvi
