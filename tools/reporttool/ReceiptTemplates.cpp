/*
 * Builds the receipt report designs in code, with every position and size in millimetres. Small
 * constructors make single text, line and picture objects and field references. Band builders fill
 * a caption (page header) band, a detail band, an optional empty child row and a footer band, and
 * tableForm stacks them in that order for one paper Form. noDetailForm puts everything into one
 * band over the receipt header instead. all() runs tableForm over six paper forms and appends the
 * no-detail design. Every table band draws the same column rules, so the rows of caption, data,
 * child and footer line up.
 */
#include "ReceiptTemplates.h"

namespace {

constexpr double kFull = 0.3; // outer rules, the table's top and the footer's rule
// Width of the inner rules: column and digit rules, the amount caption's split, the bottom of each
// row, and the inner rules of the no-detail form.
constexpr double kHalf = 0.15;

// Table columns, millimetres from the left margin.
constexpr double kLeft = 5;
// Right edge of the table. On 218 mm paper with 5 mm margins the band is 208 wide, which leaves
// room right of the table for the rotated remark at 192.5 to 197.5.
constexpr double kRight = 190;
// Columns: product 5–60, unit 60–70, quantity 70–85, price 85–110, amount 110–155, remark 155–190.
constexpr double kColumnRules[] = {60, 70, 85, 110, 155};
// The amount column is nine 5 mm digit cells: 110 + 9 × 5 = 155, which is the amount/remark column
// rule.
constexpr double kDigitLeft = 110;
constexpr double kDigitPitch = 5;

const QString kSong = QStringLiteral("宋体");
const QString kNewSong = QStringLiteral("新宋体");

// One paper size of the table form. The paper size and margin go straight into the page setup, and
// rowHeight is the height of both the data and child bands.
struct Form {
    QString name;
    double paperWidth;
    double paperHeight;
    double margin;
    double rowHeight;
    // A value above 0 is copied to the data band and makes tableForm add the empty child row.
    int fixedRows; // 0: rows follow the lines
};

// Every text object goes through here. The defaults give 宋体 10, not bold, left aligned and
// vertically centred.
ReportObject text(const QString &name, double x, double y, double w, double h, const QString &content,
                  const QString &face = kSong, double size = 10, bool bold = false,
                  ReportHAlign hAlign = ReportHAlign::Left, ReportVAlign vAlign = ReportVAlign::Center)
{
    ReportObject o = ReportObject::makeText(name, QRectF(x, y, w, h), content);
    o.font = ReportFont{face, size, bold};
    o.hAlign = hAlign;
    o.vAlign = vAlign;
    return o;
}

ReportObject centred(const QString &name, double x, double y, double w, double h, const QString &content,
                     const QString &face = kSong, double size = 10, bool bold = false)
{
    return text(name, x, y, w, h, content, face, size, bold, ReportHAlign::Center);
}

ReportObject hRule(const QString &name, double x1, double x2, double y, double width)
{
    return ReportObject::makeLine(name, QPointF(x1, y), QPointF(x2, y), width);
}

ReportObject vRule(const QString &name, double x, double y1, double y2, double width)
{
    return ReportObject::makeLine(name, QPointF(x, y1), QPointF(x, y2), width);
}

// Makes a bracketed data reference, for example field("frxDsMain", "PayUnit") gives
// [frxDsMain."PayUnit"]. Both names go through QLatin1String, so they must be ASCII literals.
QString field(const char *dataSet, const char *name)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(dataSet), QLatin1String(name));
}

// The vertical rules of one table row from y1 to y2; the digit rules start
// at digitTop (below the amount caption in the caption row).
void addRowRules(ReportBand &band, const QString &prefix, double y1, double y2, double digitTop)
{
    // Draws 15 rules per call: the full-width left edge, five half-width column rules, eight digit
    // rules and the full-width right edge.
    band.objects << vRule(prefix + QStringLiteral("Left"), kLeft, y1, y2, kFull);
    int n = 1;
    for (double x : kColumnRules)
        band.objects << vRule(prefix + QStringLiteral("Col%1").arg(n++), x, y1, y2, kHalf);
    // k runs from 1 to 8 only, giving x = 115 … 150. The cell edges at 110 and 155 are already
    // column rules.
    for (int k = 1; k < 9; ++k)
        band.objects << vRule(prefix + QStringLiteral("Digit%1").arg(k), kDigitLeft + k * kDigitPitch, digitTop, y2,
                              kHalf);
    band.objects << vRule(prefix + QStringLiteral("Right"), kRight, y1, y2, kFull);
}

// The reprint mark ("补打（第 2 次）") in a small red box at the top right,
// beside the title and above the number; a first print has no mark, and
// then no box.
ReportObject printMark()
{
    // Sits at 160–190 across and 3.5–9.5 down, right of the centred title and above the number at
    // y 12.5.
    ReportObject o =
        centred(QStringLiteral("memPrintMark"), 160, 3.5, 30, 6, field("frxDsMain", "PrintMark"), kSong, 9);
    o.textColor = QColor(Qt::red);
    o.frameSides = FrameAll;
    o.lineWidth = 0.3;
    o.lineColor = QColor(Qt::red);
    o.shrinkToFit = true;
    o.hideWhenEmpty = true;
    return o;
}

// Logo, title, number, paying unit, date and the reprint mark: the top
// 25 mm of every form.
void addHeading(ReportBand &band, double bandWidth)
{
    // Centred on the band: for a 208 mm band, x = (208 − 95) / 2 = 56.5, so the title spans
    // 56.5–151.5 and stays clear of the logo (5–45) and the print mark (160–190).
    band.objects << centred(QStringLiteral("memTitle"), (bandWidth - 95) / 2, 3, 95, 8,
                            field("frxDsSetting", "ReceiptTitle"), kNewSong, 18, true);
    band.objects << ReportObject::makePicture(QStringLiteral("PicLogo"), QRectF(5, 3, 40, 10));
    band.objects << centred(QStringLiteral("memHeading"), (bandWidth - 60) / 2, 12, 60, 7,
                            QStringLiteral("收 款 收 据"), kSong, 16);
    band.objects << text(QStringLiteral("memNOCaption"), 152.5, 12.5, 10, 6, QStringLiteral("NO."), kNewSong, 12, true);
    // The red number starts just after the "NO." caption (152.5–162.5) and shrinks its text rather
    // than overrun its 31 mm.
    ReportObject number =
        text(QStringLiteral("memReceiptNO"), 162.3, 12.5, 31, 6, field("frxDsMain", "ReceiptNO"), kNewSong, 12, true);
    number.textColor = QColor(Qt::red);
    number.shrinkToFit = true;
    band.objects << number;
    band.objects << text(QStringLiteral("memPayUnitCaption"), 5, 20, 19, 5, QStringLiteral("交款单位："), kSong, 10,
                         true);
    ReportObject payUnit = text(QStringLiteral("memPayUnit"), 24, 20, 71, 5, field("frxDsMain", "PayUnit"));
    payUnit.shrinkToFit = true;
    band.objects << payUnit;
    ReportObject date = text(QStringLiteral("memReceiptDate"), 152.5, 20, 36, 5, field("frxDsMain", "ReceiptDate"));
    // The date is formatted as a date and time with this pattern before printing.
    date.format = ReportFormat{ReportFormat::Kind::DateTime, QStringLiteral("yyyy 年 MM 月 dd 日")};
    date.shrinkToFit = true;
    band.objects << date;
    band.objects << printMark();
}

// A 5 mm wide vertical strip at x 192.5, right of the table edge at 190, running down `height` mm
// from y 27. Both callers pass 64, so it spans 27–91.
ReportObject rightRemark(double height)
{
    ReportObject o = centred(QStringLiteral("memRightRemark"), 192.5, 27, 5, height,
                             field("frxDsSetting", "RightRemark"), kNewSong, 9);
    o.vAlign = ReportVAlign::Center;
    o.rotation = 270;
    o.upright = true;
    o.wordWrap = true;
    o.shrinkToFit = true;
    return o;
}

// Heading, column captions and place labels of the table forms, on every
// sheet: a receipt whose lines run over continues on sheets that each carry
// its number, paying unit and date, and say which sheet of how many they are.
ReportBand captionBand(const Form &form)
{
    ReportBand band;
    band.type = ReportBandType::PageHeader;
    band.name = QStringLiteral("PageHeader1");
    // Rows 0–25 hold the heading and rows 25–35 the column captions, matching the ruled caption
    // row below.
    band.height = 35;
    // The drawing width inside the margins, for example 218 − 2 × 5 = 208, or 200 on the 210 mm
    // papers.
    const double bandWidth = form.paperWidth - 2 * form.margin;
    addHeading(band, bandWidth);
    // Sits at the left under the logo (which ends at y 13), opposite the number.
    ReportObject sheet = text(QStringLiteral("memSheet"), 5, 13.5, 45, 5.5,
                              QStringLiteral("第 [Page] 页 / 共 [TotalPages] 页"), kSong, 9);
    sheet.vAlign = ReportVAlign::Center;
    sheet.printOn = ReportPrintOn::SeveralPages;
    band.objects << sheet;
    band.objects << hRule(QStringLiteral("lnTableTop"), kLeft, kRight, 25, kFull);
    band.objects << centred(QStringLiteral("memProductCaption"), 7, 25, 50, 10, QStringLiteral("名  称  及  规  格"),
                            kNewSong, 10, true);
    band.objects << centred(QStringLiteral("memUnitCaption"), 60.5, 25, 9, 10, QStringLiteral("单位"), kNewSong, 10,
                            true);
    band.objects << centred(QStringLiteral("memNumCaption"), 73, 25, 9, 10, QStringLiteral("数量"), kNewSong, 10, true);
    band.objects << centred(QStringLiteral("memPriceCaption"), 90, 25, 15, 10, QStringLiteral("单  价"), kNewSong, 10,
                            true);
    band.objects << centred(QStringLiteral("memRemarkCaption"), 162.5, 25, 20, 10, QStringLiteral("备   注"), kNewSong,
                            10, true);
    // The amount caption fills only the upper half (26–30) of the caption row. lnAmountSub at y 30
    // closes it, and the digit place labels fill 30.5–35 below.
    band.objects << centred(QStringLiteral("memAmountCaption"), 124.5, 26, 16, 4, QStringLiteral("金    额"), kNewSong,
                            9, true);
    band.objects << hRule(QStringLiteral("lnAmountSub"), kDigitLeft, 155, 30, kHalf);
    // Place names of the nine digit cells from left to right, from the millions of yuan down to 分,
    // so an amount has at most seven yuan digits and two decimals.
    const QStringList places = {QStringLiteral("百"), QStringLiteral("十"), QStringLiteral("万"),
                                QStringLiteral("千"), QStringLiteral("百"), QStringLiteral("十"),
                                QStringLiteral("元"), QStringLiteral("角"), QStringLiteral("分")};
    // Names count down: k = 0 (the leftmost 百) is memPlace9 and k = 8 (分) is memPlace1, the same
    // numbering as memMoney in the data band. The +0.4 insets each 4 mm label in its 5 mm cell.
    for (int k = 0; k < 9; ++k)
        band.objects << centred(QStringLiteral("memPlace%1").arg(9 - k), 110.4 + k * kDigitPitch, 30.5, 4, 4.5,
                                places.at(k), kSong, 9);
    band.objects << rightRemark(64);
    band.objects << hRule(QStringLiteral("lnCaptionBottom"), kLeft, kRight, 35, kHalf);
    // The digit rules start at 30 so that they do not cut through the amount caption above
    // lnAmountSub.
    addRowRules(band, QStringLiteral("lnCaption"), 25, 35, 30);
    return band;
}

// One row per detail record of frxDsDetail, rowHeight high, with the same columns and rules as the
// caption row.
ReportBand dataBand(const Form &form)
{
    ReportBand band;
    band.type = ReportBandType::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.dataSet = QStringLiteral("frxDsDetail");
    band.height = form.rowHeight;
    band.fixedRows = form.fixedRows;
    const double h = form.rowHeight;
    ReportObject product = centred(QStringLiteral("memProduct"), 5.5, 0, 54, h, field("frxDsDetail", "Product"));
    product.wordWrap = true;
    product.shrinkToFit = true;
    ReportObject unit = centred(QStringLiteral("memProUnit"), 60.7, 0, 9, h, field("frxDsDetail", "ProUnit"));
    unit.shrinkToFit = true;
    ReportObject num = centred(QStringLiteral("memNum"), 70.4, 0, 14, h, field("frxDsDetail", "Num"));
    num.shrinkToFit = true;
    ReportObject price = text(QStringLiteral("memPrice"), 85.5, 0, 24, h, field("frxDsDetail", "Price"), kSong, 10,
                              false, ReportHAlign::Right);
    price.format = ReportFormat{ReportFormat::Kind::Number, QStringLiteral("%2.2n")};
    price.shrinkToFit = true;
    band.objects << product << unit << num << price;
    // memMoney9 (k = 0) is the leftmost cell under 百, down to memMoney1 under 分. Each binds to
    // Money<place>, so Money1 holds the 分 digit.
    for (int k = 0; k < 9; ++k) {
        const int place = 9 - k;
        band.objects << centred(QStringLiteral("memMoney%1").arg(place), 110.4 + k * kDigitPitch, 0, 4, h,
                                QStringLiteral("[frxDsDetail.\"Money%1\"]").arg(place));
    }
    ReportObject remark = centred(QStringLiteral("memRemark"), 156, 0, 33, h, field("frxDsDetail", "Remark"));
    remark.wordWrap = true;
    remark.shrinkToFit = true;
    band.objects << remark;
    // digitTop 0 makes the digit rules run the full row height here, unlike in the caption row.
    addRowRules(band, QStringLiteral("lnData"), 0, h, 0);
    band.objects << hRule(QStringLiteral("lnDataBottom"), kLeft, kRight, h, kHalf);
    return band;
}

// An empty row with only the rules of a data row. tableForm adds it only when the form has fixed
// rows.
ReportBand childBand(const Form &form)
{
    ReportBand band;
    band.type = ReportBandType::Child;
    band.name = QStringLiteral("Child1");
    band.height = form.rowHeight;
    addRowRules(band, QStringLiteral("lnChild"), 0, form.rowHeight, 0);
    band.objects << hRule(QStringLiteral("lnChildBottom"), kLeft, kRight, form.rowHeight, kHalf);
    return band;
}

// Pay type, accountant and payee on one line at y.
void addSignatures(ReportBand &band, double y)
{
    // Captions are bold at x 5.5, 64.5 and 123.5, and each value field starts right after its
    // caption.
    band.objects << text(QStringLiteral("memPayTypeCaption"), 5.5, y, 19, 7, QStringLiteral("付款方式："), kSong, 10,
                         true);
    band.objects << text(QStringLiteral("memPayType"), 24.7, y, 39, 7, field("frxDsMain", "PayType"));
    band.objects << text(QStringLiteral("memAccountantCaption"), 64.5, y, 12, 7, QStringLiteral("会计："), kSong, 10,
                         true);
    band.objects << text(QStringLiteral("memAccountant"), 76.7, y, 45, 7, field("frxDsMain", "Accountant"));
    band.objects << text(QStringLiteral("memPayeeCaption"), 123.5, y, 16, 7, QStringLiteral("收款人："), kSong, 10,
                         true);
    band.objects << text(QStringLiteral("memPayee"), 139.6, y, 36, 7, field("frxDsMain", "Payee"));
    // shrinkToFit is set on the three value fields after they are in the band, by looking each up
    // by name.
    for (const char *name : {"memPayType", "memAccountant", "memPayee"})
        band.findObject(QLatin1String(name))->shrinkToFit = true;
}

// The remark under the signatures leaves the lower right corner to the
// stamp box beside it.
ReportObject bottomRemark(double y)
{
    // Spans 5–138, leaving a 2 mm gap before the stamp box, which starts at 140.
    ReportObject o =
        text(QStringLiteral("memBottomRemark"), 5, y, 133, 9, field("frxDsSetting", "BottomRemark"), kSong, 9);
    o.vAlign = ReportVAlign::Top;
    o.wordWrap = true;
    o.shrinkToFit = true;
    return o;
}

// Where the payee's stamp goes: a labelled, dashed box in the lower right
// corner, under the payee's name, that the stamp may overlap.
ReportObject stampArea(double y)
{
    // 140 + 50 = 190, so the box's right side falls on the table's right edge.
    ReportObject o = text(QStringLiteral("memStamp"), 140, y, 50, 9.5, QStringLiteral("收款单位（盖章）"), kSong, 8);
    o.hAlign = ReportHAlign::Center;
    o.vAlign = ReportVAlign::Top;
    o.frameSides = FrameAll;
    o.lineWidth = 0.2;
    o.lineStyle = ReportLineStyle::Dash;
    return o;
}

ReportObject amountInWords(double x, double y, double w, double h)
{
    ReportObject o =
        centred(QStringLiteral("memTotalMoneyBig"), x, y, w, h, field("frxDsMain", "TotalMoneyBig"), kNewSong, 12);
    o.shrinkToFit = true;
    return o;
}

ReportObject amount(double x, double y, double w, double h)
{
    // The figures are prefixed with ￥, underlined, and formatted as a number.
    ReportObject o = centred(QStringLiteral("memTotalMoney"), x, y, w, h,
                             QStringLiteral("￥") + field("frxDsMain", "TotalMoney"), kSong, 12);
    o.font.underline = true;
    o.format = ReportFormat{ReportFormat::Kind::Number, QStringLiteral("%2.2n")};
    o.shrinkToFit = true;
    return o;
}

// The total row, signatures and remark close every sheet; the amounts
// stand on the last sheet only, the others say "续下页" in their place.
ReportBand footerBand()
{
    ReportBand band;
    band.type = ReportBandType::DataFooter;
    band.name = QStringLiteral("Footer1");
    band.height = 25;
    // Set so the total row, signatures and remark close every sheet, as the comment above says.
    band.everyPage = true;
    band.objects << text(QStringLiteral("memTotalCaption"), 5.5, 0.5, 34, 6, QStringLiteral("合计人民币（大写）"),
                         kSong, 10, true);
    // memContinued uses exactly the words' rectangle (39.6, 0.5, 76 × 6), so "续下页" takes the
    // words' place on the sheets that print it.
    ReportObject words = amountInWords(39.6, 0.5, 76, 6);
    ReportObject figures = amount(123, 0.5, 62, 6);
    words.printOn = figures.printOn = ReportPrintOn::LastPage;
    ReportObject continued =
        centred(QStringLiteral("memContinued"), 39.6, 0.5, 76, 6, QStringLiteral("续下页"), kNewSong, 12, true);
    continued.printOn = ReportPrintOn::OtherPages;
    band.objects << words << continued << figures;
    // The total row runs 0–7. Its top edge is the bottom rule of the last data or child row, and
    // this rule and the two side rules close it.
    band.objects << hRule(QStringLiteral("lnFooter"), kLeft, kRight, 7, kFull);
    band.objects << vRule(QStringLiteral("lnFooterLeft"), kLeft, 0, 7, kFull);
    band.objects << vRule(QStringLiteral("lnFooterRight"), kRight, 0, 7, kFull);
    // The signatures take 7–14, and the remark and stamp box take 15–24.5, inside the 25 mm band.
    addSignatures(band, 7);
    band.objects << bottomRemark(15) << stampArea(15);
    return band;
}

ReportTemplate tableForm(const Form &form)
{
    ReportTemplate t;
    t.page = ReportPageSetup{form.paperWidth, form.paperHeight, form.margin, form.margin, form.margin, form.margin};
    t.defaultFont = ReportFont{kSong, 10};
    // Bands are stacked caption, data, child only for fixed rows, then footer.
    t.bands << captionBand(form) << dataBand(form);
    if (form.fixedRows > 0)
        t.bands << childBand(form);
    t.bands << footerBand();
    return t;
}

// A receipt without the line table: heading, remark, amount and signatures
// in one block printed once per receipt header.
ReportTemplate noDetailForm()
{
    ReportTemplate t;
    // The same third-sheet paper as the 三等分 forms. 208 below is its band width, 218 − 2 × 5.
    t.page = ReportPageSetup{218, 130, 5, 5, 5, 5};
    t.defaultFont = ReportFont{kSong, 10};
    ReportBand band;
    band.type = ReportBandType::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.dataSet = QStringLiteral("frxDsMain");
    // The band is 70 mm high and bound to frxDsMain, so the whole block repeats once per header
    // record.
    band.height = 70;
    addHeading(band, 208);
    // Rows: the remark row 25–37 and the total row 37–49, then signatures from 50 and the remark
    // and stamp from 58.
    band.objects << hRule(QStringLiteral("lnTableTop"), kLeft, kRight, 25, kFull);
    band.objects << centred(QStringLiteral("memRemarkCaption"), 5.5, 25, 29, 12, QStringLiteral("摘    要"), kNewSong,
                            10, true);
    ReportObject remark = text(QStringLiteral("memRemark"), 36, 25, 153, 12, field("frxDsMain", "Remark"));
    remark.wordWrap = true;
    remark.shrinkToFit = true;
    band.objects << remark;
    band.objects << hRule(QStringLiteral("lnRemarkBottom"), kLeft, kRight, 37, kHalf);
    band.objects << text(QStringLiteral("memTotalCaption"), 5.5, 37, 34, 12, QStringLiteral("合计人民币（大写）"),
                         kSong, 10, true);
    band.objects << amountInWords(40, 37, 94, 12);
    band.objects << amount(135.5, 37, 54, 12);
    band.objects << hRule(QStringLiteral("lnTotalBottom"), kLeft, kRight, 49, kFull);
    // The outer sides span both rows (25–49). The inner rules differ by row: 35 in the remark row,
    // and 40 and 135 in the total row around the words (40–134) and the figures (135.5–189.5).
    band.objects << vRule(QStringLiteral("lnLeft"), kLeft, 25, 49, kFull);
    band.objects << vRule(QStringLiteral("lnRemarkCaption"), 35, 25, 37, kHalf);
    band.objects << vRule(QStringLiteral("lnTotalCaption"), 40, 37, 49, kHalf);
    band.objects << vRule(QStringLiteral("lnAmount"), 135, 37, 49, kHalf);
    band.objects << vRule(QStringLiteral("lnRight"), kRight, 25, 49, kFull);
    addSignatures(band, 50);
    band.objects << bottomRemark(58) << stampArea(58);
    band.objects << rightRemark(64);
    t.bands << band;
    return t;
}

} // namespace

namespace ReceiptTemplates {

// Returns the six table forms in array order, then the no-detail form.
QList<QPair<QString, ReportTemplate>> all()
{
    // Half an A4 sheet (A5 across) and a whole A4 sheet share the columns of
    // the standard third-of-a-sheet form; only their rows differ.
    const Form forms[] = {
        {QStringLiteral("三等分（固定行数）"), 218, 130, 5, 7, 8},
        {QStringLiteral("三等分（自适应行数）"), 218, 130, 5, 7, 0},
        {QStringLiteral("二等分（固定行数）"), 210, 148.5, 5, 7.5, 10},
        {QStringLiteral("二等分（自适应行数）"), 210, 148.5, 5, 7.5, 0},
        {QStringLiteral("A4纸张（固定行数）"), 210, 297, 5, 8, 27},
        {QStringLiteral("A4纸张（自适应行数）"), 210, 297, 5, 8, 0},
    };
    // Each name is the file name without ".fr3".
    QList<QPair<QString, ReportTemplate>> out;
    for (const Form &f : forms)
        out.append({f.name, tableForm(f)});
    out.append({QStringLiteral("三等分无明细"), noDetailForm()});
    return out;
}

} // namespace ReceiptTemplates
