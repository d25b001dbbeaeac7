// Layout and painting of the standard receipt (三等分（固定行数）, 3 lines, one
// page) to PDF and to images. Figures per receipt; "rss_growth_kb" is how
// much the process grew over the measured iterations, which should stay
// near zero: nothing may pile up with the number of pages already painted.
#include "ReceiptTemplates.h"
#include "report/ReceiptSample.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"
#include "report/TemplateFile.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

const ReportTemplate &standardReceipt()
{
    static const ReportTemplate design = ReceiptTemplates::all().first().second;
    return design;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// A PDF job that is restarted every `pagesPerFile` pages, so the output
// buffer stays bounded and the per-document cost (font subsets, trailer)
// is shared by that many receipts.
class PdfJob
{
public:
    PdfJob(QSizeF paperMm, int pagesPerFile) : m_paper(paperMm), m_pagesPerFile(pagesPerFile) {}
    ~PdfJob() { finish(); }

    QPainter &nextPage()
    {
        if (m_pages == m_pagesPerFile)
            finish();
        if (!m_writer) {
            m_buffer.setData(QByteArray());
            m_buffer.open(QIODevice::WriteOnly);
            m_writer = std::make_unique<QPdfWriter>(&m_buffer);
            m_writer->setResolution(kResolution);
            m_writer->setPageLayout(
                QPageLayout(QPageSize(m_paper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
            m_painter.begin(m_writer.get());
        } else if (m_pages > 0) {
            m_writer->newPage();
        }
        ++m_pages;
        return m_painter;
    }

    static constexpr int kResolution = 1200;
    double dotsPerMm() const { return kResolution / 25.4; }
    qint64 bytes() const { return m_buffer.size(); }

    void finish()
    {
        if (!m_writer)
            return;
        m_painter.end();
        m_writer.reset();
        m_buffer.close();
        m_pages = 0;
    }

private:
    QSizeF m_paper;
    int m_pagesPerFile;
    int m_pages = 0;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};

void BM_Layout(benchmark::State &state)
{
    const ReportData data = ReceiptSample::data(int(state.range(0)));
    for (auto _ : state) {
        ReportDocument doc = ReportLayout::run(standardReceipt(), data);
        benchmark::DoNotOptimize(doc);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Layout)->Arg(3)->Arg(8);

// A FastReport form of 200 views (4 bands of 50 memos with frames, formats
// and fonts), as an office's own receipt form would come; and the same
// template in the program's own format.
QByteArray fastReportForm()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"6.9\">"
                     "<TfrxReportPage Name=\"Page1\" PaperWidth=\"241\" PaperHeight=\"93\" LeftMargin=\"5\" "
                     "RightMargin=\"5\" TopMargin=\"5\" BottomMargin=\"5\" Font.Name=\"宋体\" Font.Height=\"-16\">";
    const char *bands[] = {"TfrxPageHeader", "TfrxMasterData", "TfrxFooter", "TfrxPageFooter"};
    for (int b = 0; b < 4; ++b) {
        xml += QStringLiteral("<%1 Name=\"Band%2\" Height=\"45,35436\" Top=\"%3\" Width=\"873\"%4>")
                   .arg(QLatin1String(bands[b]))
                   .arg(b)
                   .arg(b * 60)
                   .arg(b == 1 ? QStringLiteral(" DataSetName=\"frxDsDetail\"") : QString())
                   .toUtf8();
        for (int i = 0; i < 50; ++i)
            xml += QStringLiteral("<TfrxMemoView Name=\"Memo%1_%2\" Left=\"%3,4567\" Top=\"3,77953\" Width=\"16,5\" "
                                  "Height=\"18,89765\" Font.Name=\"黑体\" Font.Height=\"-13\" Font.Style=\"1\" "
                                  "ParentFont=\"False\" Frame.Typ=\"15\" HAlign=\"haRight\" "
                                  "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0.00\" "
                                  "Text=\"[frxDsDetail.&#34;SubTotal&#34;]\"/>")
                       .arg(b)
                       .arg(i)
                       .arg(i * 17)
                       .toUtf8();
        xml += QStringLiteral("</%1>").arg(QLatin1String(bands[b])).toUtf8();
    }
    return xml + "</TfrxReportPage></TfrxReport>";
}

void BM_OpenFastReportForm(benchmark::State &state)
{
    const QByteArray xml = fastReportForm();
    for (auto _ : state) {
        ReportTemplate t = TemplateFile::fromXml(xml, QStringLiteral("bench.fr3"));
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_OpenFastReportForm)->Unit(benchmark::kMillisecond);

void BM_OpenOwnFormatOfTheSameForm(benchmark::State &state)
{
    const QByteArray xml = TemplateFile::toXml(TemplateFile::fromXml(fastReportForm(), QStringLiteral("bench.fr3")));
    for (auto _ : state) {
        ReportTemplate t = TemplateFile::fromXml(xml, QStringLiteral("bench.fr3"));
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_OpenOwnFormatOfTheSameForm)->Unit(benchmark::kMillisecond);

// Laying out through the imported form costs what it costs through the same
// template read from the program's own format (arg 0: FastReport, 1: own).
void BM_LayoutFastReportForm(benchmark::State &state)
{
    const ReportTemplate imported = TemplateFile::fromXml(fastReportForm(), QStringLiteral("bench.fr3"));
    const ReportTemplate own = TemplateFile::fromXml(TemplateFile::toXml(imported), QStringLiteral("own.fr3"));
    const ReportData data = ReceiptSample::data(3);
    const ReportTemplate &design = state.range(0) == 0 ? imported : own;
    for (auto _ : state) {
        ReportDocument doc = ReportLayout::run(design, data);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_LayoutFastReportForm)->Arg(0)->Arg(1);

void BM_LayoutAndPaintPdf(benchmark::State &state)
{
    const ReportData data = ReceiptSample::data(3);
    PdfJob job(standardReceipt().page.paperSize(), int(state.range(0)));
    // Warm the font and glyph caches before measuring memory.
    for (int i = 0; i < 200; ++i)
        ReportPainter::paintPage(job.nextPage(), ReportLayout::run(standardReceipt(), data).pages.first(),
                                 job.dotsPerMm());
    job.finish();
    const long before = residentKb();
    for (auto _ : state) {
        const ReportDocument doc = ReportLayout::run(standardReceipt(), data);
        for (const ReportDocumentPage &page : doc.pages)
            ReportPainter::paintPage(job.nextPage(), page, job.dotsPerMm());
    }
    job.finish();
    state.counters["rss_growth_kb"] = double(residentKb() - before);
    state.SetItemsProcessed(state.iterations());
}
// Argument: receipts per PDF file (1: every receipt its own document).
BENCHMARK(BM_LayoutAndPaintPdf)->Arg(1)->Arg(100)->Arg(1000);

void BM_LayoutAndPaintImage(benchmark::State &state)
{
    const ReportData data = ReceiptSample::data(3);
    const double dpi = double(state.range(0));
    const double dotsPerMm = dpi / 25.4;
    const QSizeF paper = standardReceipt().page.paperSize();
    QImage image(qRound(paper.width() * dotsPerMm), qRound(paper.height() * dotsPerMm),
                 QImage::Format_ARGB32_Premultiplied);
    const long before = residentKb();
    for (auto _ : state) {
        const ReportDocument doc = ReportLayout::run(standardReceipt(), data);
        image.fill(Qt::white);
        QPainter painter(&image);
        ReportPainter::paintPage(painter, doc.pages.first(), dotsPerMm);
    }
    state.counters["rss_growth_kb"] = double(residentKb() - before);
    state.SetItemsProcessed(state.iterations());
}
// Argument: dots per inch (96 for the preview at 100%, 300 for print).
BENCHMARK(BM_LayoutAndPaintImage)->Arg(96)->Arg(300);

// The yardstick: plain QPainter text of a simple page (40 short texts and
// 20 lines) into a PDF, without the engine.
void BM_PlainQPainterPdf(benchmark::State &state)
{
    PdfJob job(QSizeF(218, 130), 100);
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(10);
    for (auto _ : state) {
        QPainter &p = job.nextPage();
        p.setFont(font);
        for (int i = 0; i < 40; ++i)
            p.drawText(QPointF(200 + (i % 4) * 2000, 300 + (i / 4) * 250), QStringLiteral("收款收据 %1").arg(i));
        for (int i = 0; i < 20; ++i)
            p.drawLine(QPointF(200, 300 + i * 250), QPointF(9000, 300 + i * 250));
    }
    job.finish();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainQPainterPdf);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
