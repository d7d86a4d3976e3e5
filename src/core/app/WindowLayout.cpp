#include "app/WindowLayout.h"

#include <QHash>
#include <QStringList>

namespace zaruvi {

namespace {

// Frame, toolbar and top row, menu column, then the controls of every page. A line that starts with "#" is
// a comment.
const char16_t kRows[] = uR"(
Img21.top = H - Img21.height
Img22.top = Img21.top
Imgd12.left = W - Imgd12.width
Img22.left = Imgd12.left
Imgd13.left = Imgd11.width
Imgd13.width = W - Imgd11.width - Imgd12.width
Img203.top = Img21.top
Img203.left = Imgd11.width
Img203.width = W - Imgd11.width - Imgd12.width
Img202.left = Imgd12.left
Img202.width = Imgd13.width
Img401.top = Imgd11.height + Img201.height
Img401.height = H - Imgd11.height - Img201.height - Img21.height
Img402.top = Imgd12.height
Img402.height = H - Imgd12.height - Img22.height
Img402.left = Imgd12.left
Notebook1.height = H - Imgd11.height - Img21.height
Notebook1.width = W - Img201.width - Imgd12.width + 5
img0.width = Notebook1.width + 5
# The backgrounds take the page's height too: a page grows with the window (Notebook1.height above),
# and a background left at its start-up height would leave the lower part of every page bare once the
# window is maximized on a taller screen.
img0.height = Notebook1.height
img1.width = img0.width
Img2.width = img0.width
img4.width = img0.width
img5.width = img0.width
img6.width = img0.width
img7.width = img0.width
img8.width = img0.width
img9.width = img0.width
Img10.width = img0.width
img11.width = img0.width
img12.width = img0.width
imgdh.width = img0.width
img_zh.width = img0.width
img1.height = img0.height
Img2.height = img0.height
img4.height = img0.height
img5.height = img0.height
img6.height = img0.height
img7.height = img0.height
img8.height = img0.height
img9.height = img0.height
Img10.height = img0.height
img11.height = img0.height
img12.height = img0.height
imgdh.height = img0.height
img_zh.height = img0.height

Img_sz.top = H - 36
Img_sj.top = H - 36
Img_zy.top = H - 36
Img_email.top = H - 36
Img_about.top = H - 36
img_help.top = H - 36
imgQuci.left = W - 228
lblQuci.left = imgQuci.left - 242
img_zhx.left = W - 96
img_zdh.left = W - 69
img_close.left = W - 42
ComboBox1.left = W - 195
lbl_hint.top = H - 25
TntShape1.top = H - 30

Image23.top = Img21.top - Image23.height - 5
lbl_ver.top = Image23.top + 8
TntLabel10.top = lbl_ver.top
level != 4: lbl_wl.top = Image23.top - 21
level != 4: Image4.top = lbl_wl.top - 7
level != 3: Image3.top = Image4.top - 28
level != 3: lbl_gj.top = Image3.top + 6
level != 2: Image2.top = Image3.top - 28
level != 2: lbl_zj.top = Image2.top + 6
Shape1.height = Image23.top - 70

TntStringGrid1.height = H - 168
TntMemo2.height = H - 465
TntMemo2.width = W - 400
scrbox_shenmu.height = TntMemo2.height + 200
scrbox_shenmu.width = TntMemo2.width
WebBrowser2.height = TntMemo2.height + 200
WebBrowser2.width = TntMemo2.width
TntBtnWeb.width = W - 257
TntBtnWeb.top = TntStringGrid1.height + 20
TntPanel1.width = TntMemo2.width
TntImage12.left = TntPanel1.width - 125
ProbarJdt.top = TntStringGrid1.height + 12
ProbarJdt.width = TntBtnWeb.width
scrbox_shenmulizi.width = TntPanel1.width

TntStringGrid2.height = H - 168
memo_ym.height = H - 465
memo_ym.width = W - 400
TntBtnYunmu.width = W - 257
TntBtnYunmu.top = TntStringGrid2.height + 20
TntPanel2.width = memo_ym.width
TntImage14.left = TntPanel2.width - 125
ProbarYunmu.top = TntStringGrid2.height + 12
ProbarYunmu.width = TntBtnYunmu.width
scrbox_yunmulizi.width = TntPanel2.width

StringGrid1.height = H - 138
TntListBox2.top = StringGrid1.top
TntListBox2.left = StringGrid1.left + 143
TntListBox2.height = StringGrid1.height
TntShape2.width = W - 515

TntMemo9.width = W - 363
TntProgressBar1.width = TntMemo9.width
TntPanel10.width = TntMemo9.width
TntMemo10.width = TntMemo9.width
TntMemo10.height = H - 335
TntPanel13.top = H - 190
TntRadioButton2.top = TntPanel13.top + 8
TntRadioButton1.top = TntRadioButton2.top + 29

TntShape3.width = W - 560
group_hsk1.width = TntShape3.width - 18
group_hsk2.width = group_hsk1.width
group_hsk3.width = group_hsk1.width
group_hsk4.width = group_hsk1.width

mem_rkl.width = W - 250
mem_rkl.height = H - 185
TntListBox5.height = mem_rkl.height
TntListBox3.height = mem_rkl.height
TntListBox6.height = mem_rkl.height
kwyd.height = mem_rkl.height
kwyd.width = W - 380

TntListBox7.height = H - 185
TntListBox9.height = H - 185
TntListBox10.height = H - 185

Shape3.width = W - 255
Shape3.height = H - 180
memo_jieshi.width = W - 285
memo_jieshi.height = H - 300
lblZidian.top = memo_jieshi.top + memo_jieshi.height + 8
lblZidian.transparent = 1
memo_jieshi.width = memo_jieshi.width - pnlOffline.width - 12
pnlOffline.left = memo_jieshi.left + memo_jieshi.width + 12
pnlOffline.height = memo_jieshi.height

TntScrollBox1.width = W - 259
TntScrollBox1.height = H - 185
Memo_bj.width = TntScrollBox1.width
Memo_bj.height = TntScrollBox1.height
ScrollBox_sc.width = TntScrollBox1.width
ScrollBox_sc.height = TntScrollBox1.height
Tntbox_write.width = TntScrollBox1.width
Tntbox_write.height = TntScrollBox1.height
Shape4.height = TntScrollBox1.height
Shape5.height = Shape4.height
Shape5.left = W - 240
Shape6.top = H - 121
Shape6.width = TntScrollBox1.width + 2
Shape7.width = Shape6.width - 475
Cmb_selectlesson.left = W - 422

list_dh.height = H - 160
dh_nr.width = W - 415
dh_nr.height = H - 187
dh_sc.width = dh_nr.width
dh_sc.height = dh_nr.height
dh_4.height = dh_nr.height - 2
dh_2.height = dh_4.height + 5
dh_2.left = W - 244
dh_3.top = H - 122
dh_3.width = dh_nr.width + 2
dh_1.width = dh_3.width + 2

Image22.top = H - 180
lbl_site.top = H - 165
Shape9.top = lbl_site.top + 18
lbl_Contents.width = W - 380
)";

std::optional<WindowLayout::Field> fieldOf(const QString& name) {
    static const QHash<QString, WindowLayout::Field> fields{
        {u"top"_qs, WindowLayout::Field::Top},
        {u"left"_qs, WindowLayout::Field::Left},
        {u"width"_qs, WindowLayout::Field::Width},
        {u"height"_qs, WindowLayout::Field::Height},
        {u"transparent"_qs, WindowLayout::Field::Transparent},
    };
    const auto it = fields.constFind(name);
    if (it == fields.constEnd())
        return std::nullopt;
    return *it;
}

// "Name.field" -> control and field.
bool parseReference(const QString& token, QString* control, WindowLayout::Field* field) {
    const qsizetype dot = token.indexOf(u'.');
    if (dot <= 0)
        return false;
    const std::optional<WindowLayout::Field> f = fieldOf(token.mid(dot + 1));
    if (!f)
        return false;
    *control = token.left(dot);
    *field = *f;
    return true;
}

} // namespace

std::optional<WindowLayout::Row> WindowLayout::parse(const QString& text) {
    Row row;
    row.text = text.trimmed();
    QString body = row.text;
    if (body.startsWith(u"level")) {
        const qsizetype colon = body.indexOf(u':');
        const QStringList condition = body.left(colon).split(u' ', Qt::SkipEmptyParts);
        if (colon < 0 || condition.size() != 3 || condition[1] != u"!=")
            return std::nullopt;
        row.unlessLevel = condition[2];
        body = body.mid(colon + 1);
    }
    const QStringList tokens = body.split(u' ', Qt::SkipEmptyParts);
    if (tokens.size() < 3 || tokens.size() % 2 == 0 || tokens[1] != u"=")
        return std::nullopt;
    if (!parseReference(tokens[0], &row.control, &row.field))
        return std::nullopt;
    int sign = 1;
    for (qsizetype i = 2; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        if ((i - 2) % 2 == 1) { // an operator
            if (t != u"+" && t != u"-")
                return std::nullopt;
            sign = t == u"+" ? 1 : -1;
            continue;
        }
        Term term{sign, {}, Field::Top, 0};
        bool isNumber = false;
        term.value = t.toInt(&isNumber);
        if (t == u"W" || t == u"H")
            term.control = t;
        else if (!isNumber && !parseReference(t, &term.control, &term.field))
            return std::nullopt;
        row.terms.push_back(term);
    }
    return row;
}

QStringList WindowLayout::rowTexts() {
    QStringList lines;
    for (const QString& line : QString::fromUtf16(kRows).split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(u'#'))
            lines.append(line.trimmed());
    return lines;
}

const std::vector<WindowLayout::Row>& WindowLayout::rows() {
    static const std::vector<Row> list = [] {
        std::vector<Row> out;
        for (const QString& line : rowTexts())
            if (std::optional<Row> row = parse(line))
                out.push_back(*row);
        return out;
    }();
    return list;
}

void WindowLayout::apply(Controls& controls, int width, int height, const QString& menuLevel) {
    for (const Row& row : rows()) {
        if (!row.unlessLevel.isEmpty() && row.unlessLevel == menuLevel)
            continue;
        if (!controls.get(row.control, row.field))
            continue;
        int value = 0;
        bool complete = true;
        for (const Term& term : row.terms) {
            int v = term.value;
            if (term.control == u"W")
                v = width;
            else if (term.control == u"H")
                v = height;
            else if (!term.control.isEmpty()) {
                const std::optional<int> read = controls.get(term.control, term.field);
                if (!read) {
                    complete = false;
                    break;
                }
                v = *read;
            }
            value += term.sign * v;
        }
        if (complete)
            controls.set(row.control, row.field, value);
    }
}

} // namespace zaruvi
