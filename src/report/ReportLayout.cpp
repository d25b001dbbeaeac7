/*
 * Lays a report template out against report data, producing pages of primitives. LayoutRun first
 * compiles each band once: text objects become parts with dataset and field indices resolved,
 * pictures are decoded through PictureCache, and unresolved names become warnings. It then flows
 * the content page by page: title and page header, then each master data group's rows with their
 * child and footer bands, then the summary, with the page footer pinned at the bottom of each
 * page. The row cursors read by evaluate are shared state. Texts using [TotalPages] are recorded
 * with a snapshot of those cursors and rewritten once the page count is known; page-bound objects
 * are removed afterwards, because removal shifts the recorded indices.
 */
#include "report/ReportLayout.h"

#include "report/DisplayFormatter.h"
#include "report/PictureCache.h"
#include "report/ReportExpression.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Lets a band that ends exactly at the body bottom still fit despite floating-point rounding of
// millimetre sums.
constexpr double kFitTolerance = 0.001; // mm

// Whether a text puts no ink on paper: empty, or blanks and line breaks
// only (the full-width blank of Chinese input included).
bool printsNothing(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// dataSet indexes m_sets and field indexes that dataset's fields; both stay -1 unless a Field or
// Sum resolved.
struct CompiledPart {
    ReportExpressionPart::Kind kind = ReportExpressionPart::Kind::Literal;
    QString literal;
    int dataSet = -1;
    int field = -1;
};

// constant stays true while only Literal and Unknown parts occur; evaluate then returns
// constantText without formatting. Non-text objects keep it true with no parts.
struct CompiledObject {
    const ReportObject *object = nullptr;
    QList<CompiledPart> parts;
    bool constant = true;
    bool usesTotalPages = false;
    bool inPageFooter = false;
    QString constantText;
    QImage image;
};

// A null band means the template has none of this kind; height() is then 0, so bodyBottom and the
// other callers need no special case.
struct CompiledBand {
    const ReportBand *band = nullptr;
    QList<CompiledObject> objects;
    double height() const { return band ? band->height : 0; }
    bool exists() const { return band != nullptr; }
};

// A master band with the first Child and first DataFooter that follow it before the next master
// band.
struct DataGroup {
    CompiledBand master;
    CompiledBand child;
    CompiledBand footer;
    int dataSet = -1;
};

class LayoutRun
{
public:
    // Compiled objects point into the template's bands and m_sets points into the data, so both
    // must outlive run().
    LayoutRun(const ReportTemplate &report, const ReportData &data) : m_report(report), m_data(data) {}

    ReportDocument run()
    {
        m_doc.paperSize = m_report.page.paperSize();
        // What an imported template could not bring along is said first.
        for (const QString &warning : m_report.importWarnings)
            warn(warning);
        compile();
        // Nothing is laid out when there are no bands, or when there are master bands but none has
        // rows. A template without master bands still yields one page.
        if (m_report.bands.isEmpty() || (!m_groups.isEmpty() && !anyGroupHasRows()))
            return std::move(m_doc);

        startPage(true);
        for (const DataGroup &group : std::as_const(m_groups))
            runGroup(group);
        if (m_summary.exists())
            placeFlowing(m_summary);
        finishPage();
        // Must come before dropping objects: Pending holds primitive indices that are valid only
        // before any removal.
        resolveTotalPages();
        dropObjectsOfOtherPages();
        return std::move(m_doc);
    }

private:
    // --- compiling -------------------------------------------------------

    int dataSetIndex(const QString &name)
    {
        // m_sets holds only the datasets the template refers to. m_rows, m_printed and m_pageFirst
        // grow in step with it, so one index addresses all four.
        for (qsizetype i = 0; i < m_sets.size(); ++i) {
            if (m_sets.at(i)->name().compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        const ReportDataSet *set = m_data.find(name);
        if (!set)
            return -1;
        m_sets.append(set);
        m_rows.append(0);
        m_printed.append(0);
        m_pageFirst.append(0);
        return int(m_sets.size() - 1);
    }

    // Keeps the first occurrence of each message only, so an expression repeated across objects or
    // bands warns once.
    void warn(const QString &text)
    {
        if (!m_doc.warnings.contains(text))
            m_doc.warnings.append(text);
    }

    CompiledObject compileObject(const ReportObject &object)
    {
        using Kind = ReportExpressionPart::Kind;
        CompiledObject c;
        c.object = &object;
        if (object.kind == ReportObjectKind::Picture) {
            // A null image here makes place() skip the picture on every page.
            c.image = PictureCache::image(object.imageData, object.fileName);
            return c;
        }
        if (object.kind != ReportObjectKind::Text)
            return c;
        for (const ReportExpressionPart &part : ReportExpression::parse(object.text)) {
            CompiledPart cp;
            cp.kind = part.kind;
            switch (part.kind) {
            case Kind::Literal:
                cp.literal = part.text;
                break;
            case Kind::Field:
            case Kind::Sum: {
                cp.dataSet = dataSetIndex(part.dataSet);
                // An unresolved reference becomes Unknown: it prints nothing and, by itself,
                // leaves the object constant.
                if (cp.dataSet < 0) {
                    warn(QStringLiteral("%1：没有数据集“%2”").arg(object.name, part.dataSet));
                    cp.kind = Kind::Unknown;
                } else {
                    cp.field = m_sets.at(cp.dataSet)->fieldIndex(part.field);
                    if (cp.field < 0) {
                        warn(QStringLiteral("%1：数据集“%2”没有字段“%3”").arg(object.name, part.dataSet, part.field));
                        cp.kind = Kind::Unknown;
                    }
                }
                break;
            }
            case Kind::Unknown:
                warn(QStringLiteral("%1：无法识别的表达式“[%2]”").arg(object.name, part.text));
                break;
            default:
                break;
            }
            if (cp.kind == Kind::TotalPages)
                c.usesTotalPages = true;
            if (cp.kind != Kind::Literal && cp.kind != Kind::Unknown)
                c.constant = false;
            c.parts.append(cp);
        }
        if (c.constant) {
            for (const CompiledPart &cp : std::as_const(c.parts))
                c.constantText += cp.literal;
        }
        return c;
    }

    CompiledBand compileBand(const ReportBand &band)
    {
        CompiledBand c;
        c.band = &band;
        c.objects.reserve(band.objects.size());
        for (const ReportObject &o : band.objects)
            c.objects.append(compileObject(o));
        return c;
    }

    // Only the first title, page header, page footer and summary count. Child and DataFooter bands
    // attach to the latest master, and further ones, or ones before any master, are ignored. A
    // master with an unknown dataset gets dataSet -1 and so prints no rows.
    void compile()
    {
        const QList<ReportBand> &bands = m_report.bands;
        for (qsizetype i = 0; i < bands.size(); ++i) {
            const ReportBand &band = bands.at(i);
            switch (band.type) {
            case ReportBandType::ReportTitle:
                if (!m_title.exists())
                    m_title = compileBand(band);
                break;
            case ReportBandType::PageHeader:
                if (!m_pageHeader.exists())
                    m_pageHeader = compileBand(band);
                break;
            case ReportBandType::PageFooter:
                if (!m_pageFooter.exists()) {
                    m_pageFooter = compileBand(band);
                    // Makes SUM in the page footer count only the rows of the page being closed.
                    for (CompiledObject &o : m_pageFooter.objects)
                        o.inPageFooter = true;
                }
                break;
            case ReportBandType::Summary:
                if (!m_summary.exists())
                    m_summary = compileBand(band);
                break;
            case ReportBandType::MasterData: {
                DataGroup group;
                group.master = compileBand(band);
                group.dataSet = dataSetIndex(band.dataSet);
                if (group.dataSet < 0)
                    warn(QStringLiteral("%1：没有数据集“%2”").arg(band.name, band.dataSet));
                m_groups.append(group);
                break;
            }
            case ReportBandType::Child:
                if (!m_groups.isEmpty() && !m_groups.last().child.exists())
                    m_groups.last().child = compileBand(band);
                break;
            case ReportBandType::DataFooter:
                if (!m_groups.isEmpty() && !m_groups.last().footer.exists())
                    m_groups.last().footer = compileBand(band);
                break;
            }
        }
    }

    // An unresolved dataset (-1) counts as empty.
    int rowCount(int set) const { return set < 0 ? 0 : m_sets.at(set)->rowCount(); }

    bool anyGroupHasRows() const
    {
        for (const DataGroup &g : m_groups) {
            if (rowCount(g.dataSet) > 0)
                return true;
        }
        return false;
    }

    // --- evaluating --------------------------------------------------------

    QString evaluate(const CompiledObject &c, int pageNumber, int totalPages) const
    {
        using Kind = ReportExpressionPart::Kind;
        if (c.constant)
            return c.constantText;
        const ReportFormat &format = c.object->format;
        QString text;
        for (const CompiledPart &part : c.parts) {
            switch (part.kind) {
            case Kind::Literal:
                text += part.literal;
                break;
            case Kind::Field:
                // Reads the current row of that dataset; a dataset no group iterates stays at row
                // 0.
                text += DisplayFormatter::format(m_sets.at(part.dataSet)->value(m_rows.at(part.dataSet), part.field),
                                                 format);
                break;
            case Kind::Line:
                text += DisplayFormatter::format(m_line, format);
                break;
            case Kind::Page:
                text += DisplayFormatter::format(pageNumber, format);
                break;
            case Kind::TotalPages:
                // 0 means the total is not known yet, so the first pass prints nothing here and
                // resolveTotalPages fills it in.
                text += totalPages > 0 ? DisplayFormatter::format(totalPages, format) : QString();
                break;
            case Kind::Date:
                text += DisplayFormatter::format(m_data.printTime.date(), format);
                break;
            case Kind::Time:
                text += DisplayFormatter::format(m_data.printTime.time(), format);
                break;
            case Kind::Sum:
                text += DisplayFormatter::format(sum(part, c.inPageFooter), format);
                break;
            case Kind::Unknown:
                break;
            }
        }
        return text;
    }

    // The field added up over the rows printed so far; in the page footer,
    // over those of this page. Amounts are added in cents, so no cent is
    // lost however many rows; a value that is no number counts as nothing.
    double sum(const CompiledPart &part, bool pageOnly) const
    {
        const ReportDataSet &set = *m_sets.at(part.dataSet);
        qint64 cents = 0;
        // Example: 25 rows at 10 per page; the footer of page 2 sees m_pageFirst 10 and m_printed
        // 20, so it adds rows 10–19.
        for (int row = pageOnly ? m_pageFirst.at(part.dataSet) : 0; row < m_printed.at(part.dataSet); ++row) {
            bool ok = false;
            // Rounding each value to cents avoids drift: 0.1 and 0.2 add to exactly 30 cents, so
            // the result is 0.3.
            const double value = set.value(row, part.field).toString().trimmed().toDouble(&ok);
            if (ok && std::isfinite(value))
                cents += qRound64(value * 100);
        }
        return double(cents) / 100;
    }

    // --- placing -----------------------------------------------------------

    double bodyBottom() const { return m_report.page.height - m_report.page.marginBottom - m_pageFooter.height(); }

    bool fits(double height) const { return m_y + height <= bodyBottom() + kFitTolerance; }

    void startPage(bool first)
    {
        m_doc.pages.append(ReportDocumentPage());
        // Snapshots the rows printed so far, so a page-footer SUM starts at this page's first row.
        m_pageFirst = m_printed;
        m_y = m_report.page.marginTop;
        // Until something flows onto the page, a band is placed even when it does not fit, so a
        // band taller than the body cannot start new pages forever. A title sets this flag at
        // once.
        m_bodyStarted = false;
        if (first && m_title.exists()) {
            // The title comes first on the first page; the page header follows it.
            place(m_title, m_y);
            m_bodyStarted = true;
        }
        if (m_pageHeader.exists() && (!first || m_pageHeader.band->printOnFirstPage))
            place(m_pageHeader, m_y);
    }

    void finishPage()
    {
        if (m_pageFooter.exists())
            place(m_pageFooter, m_report.page.height - m_report.page.marginBottom - m_pageFooter.height());
    }

    void newPage()
    {
        finishPage();
        startPage(false);
    }

    // Places a band below the last one, on a new page when it does not fit
    // (and something already stands on this page).
    void placeFlowing(const CompiledBand &band, double keepWithHeight = 0)
    {
        // keepWithHeight reserves room for what must follow on the same page.
        if (!fits(band.height() + keepWithHeight) && m_bodyStarted)
            newPage();
        place(band, m_y);
        m_bodyStarted = true;
    }

    void place(const CompiledBand &band, double top)
    {
        ReportDocumentPage &page = m_doc.pages.last();
        // The 1-based number of the page being filled.
        const int pageNumber = int(m_doc.pages.size());
        const double left = m_report.page.marginLeft;
        for (const CompiledObject &c : band.objects) {
            const ReportObject &o = *c.object;
            ReportPrimitive p = primitiveOf(o, QRectF(left + o.x, top + o.y, o.width, o.height));
            if (o.kind == ReportObjectKind::Text) {
                p.text = evaluate(c, pageNumber, 0);
                // [TotalPages] is filled in later, but always with a number,
                // so a text that uses it is never empty.
                if (o.hideWhenEmpty && !c.usesTotalPages && printsNothing(p.text))
                    continue;
                // Stores the page, the primitive's index and the current row cursors, so the later
                // re-evaluation sees the same row values.
                if (c.usesTotalPages)
                    m_pending.append({int(m_doc.pages.size() - 1), int(page.primitives.size()), &c, m_rows, m_line,
                                      m_printed, m_pageFirst});
            } else if (o.kind == ReportObjectKind::Picture) {
                if (c.image.isNull())
                    continue;
                p.image = c.image;
            }
            // Pages other than EveryPage are decided only once the page count is known.
            if (o.printOn != ReportPrintOn::EveryPage)
                m_pageBound.append({int(m_doc.pages.size() - 1), int(page.primitives.size()), o.printOn});
            page.primitives.append(std::move(p));
        }
        // The cursor moves by the band's height, whatever the extents of its objects.
        m_y = top + band.height();
    }

    void runGroup(const DataGroup &group)
    {
        const int rows = rowCount(group.dataSet);
        if (rows == 0)
            return;
        // A negative fixedRows counts as 0.
        const int fixedRows = qMax(0, group.master.band->fixedRows);
        // With fixed rows the child band only fills up the last page; without them it prints under
        // every row.
        const bool padding = fixedRows > 0 && group.child.exists();
        const bool childEachRow = fixedRows == 0 && group.child.exists();
        const double rowHeight = group.master.height() + (childEachRow ? group.child.height() : 0);
        // A footer that closes every page needs its room on every page.
        const bool footerEveryPage = group.footer.exists() && group.footer.band->everyPage;
        const double footerRoom = footerEveryPage ? group.footer.height() : 0;
        // A footer marked everyPage closes each page at the current position before the break.
        const auto continueOnNewPage = [&] {
            if (footerEveryPage)
                place(group.footer, m_y);
            newPage();
        };
        int rowsOnPage = 0;
        for (int i = 0; i < rows; ++i) {
            m_rows[group.dataSet] = i;
            m_line = i + 1;
            if (fixedRows > 0 && rowsOnPage == fixedRows) {
                continueOnNewPage();
                rowsOnPage = 0;
            }
            double keep = footerRoom;
            // Example: fixedRows 8, child 6 mm, footer 10 mm, last row is the 3rd on its page:
            // keep = 5 × 6 + 10 = 40 mm must fit along with the row.
            if (i == rows - 1 && group.footer.exists() && (group.footer.band->keepWithData || footerEveryPage)) {
                const int lastRows = rowsOnPage + 1;
                keep = (padding ? (fixedRows - lastRows) * group.child.height() : 0) + group.footer.height();
            }
            if (!fits(rowHeight + keep) && m_bodyStarted) {
                continueOnNewPage();
                rowsOnPage = 0;
            }
            // Counted before placing, so a SUM inside the master band includes the current row.
            m_printed[group.dataSet] = i + 1;
            place(group.master, m_y);
            if (childEachRow)
                place(group.child, m_y);
            m_bodyStarted = true;
            ++rowsOnPage;
        }
        if (padding) {
            // The last page gets fixedRows − rowsOnPage empty child rows, each of which may itself
            // flow onto a new page.
            for (int k = rowsOnPage; k < fixedRows; ++k)
                placeFlowing(group.child);
        }
        if (group.footer.exists())
            placeFlowing(group.footer);
    }

    // Overwrites the row cursors with each snapshot; layout is finished, so nothing reads them
    // afterwards.
    void resolveTotalPages()
    {
        const int total = int(m_doc.pages.size());
        for (const Pending &p : std::as_const(m_pending)) {
            m_rows = p.rows;
            m_line = p.line;
            m_printed = p.printed;
            m_pageFirst = p.pageFirst;
            // Pages are stored 0-based, so p.page + 1 is the printed number.
            m_doc.pages[p.page].primitives[p.primitive].text = evaluate(*p.object, p.page + 1, total);
        }
    }

    // Objects shown only on the last page, on the others, or only when there
    // are several: known once every page is laid out.
    void dropObjectsOfOtherPages()
    {
        const int total = int(m_doc.pages.size());
        // From the back, so the indices of those still to drop stay valid.
        for (auto it = m_pageBound.crbegin(); it != m_pageBound.crend(); ++it) {
            const bool last = it->page == total - 1;
            // LastPage keeps the object only on the last page and OtherPages on every page but the
            // last; any other non-EveryPage value keeps it only when there are two or more pages.
            const bool keep = it->printOn == ReportPrintOn::LastPage     ? last
                              : it->printOn == ReportPrintOn::OtherPages ? !last
                                                                         : total > 1;
            if (!keep)
                m_doc.pages[it->page].primitives.removeAt(it->primitive);
        }
    }

    // The position of a primitive whose visibility depends on the page count.
    struct PageBound {
        int page;
        int primitive;
        ReportPrintOn printOn;
    };

    // A [TotalPages] text still to be rewritten, with the row state it was first evaluated in.
    struct Pending {
        int page;
        int primitive;
        const CompiledObject *object;
        QList<int> rows;
        int line;
        QList<int> printed;
        QList<int> pageFirst;
    };

    const ReportTemplate &m_report;
    const ReportData &m_data;
    ReportDocument m_doc;
    QList<const ReportDataSet *> m_sets;
    QList<int> m_rows;
    // Per dataset: the rows printed so far, and how many of them were
    // printed before this page began.
    QList<int> m_printed;
    QList<int> m_pageFirst;
    // The 1-based number of the current row; after a group ends it keeps the last value, so [Line]
    // in the summary shows that group's row count.
    int m_line = 0;
    CompiledBand m_title;
    CompiledBand m_pageHeader;
    CompiledBand m_pageFooter;
    CompiledBand m_summary;
    QList<DataGroup> m_groups;
    QList<Pending> m_pending;
    QList<PageBound> m_pageBound;
    // Millimetres from the top of the paper to the next free position on the current page.
    double m_y = 0;
    bool m_bodyStarted = false;
};

} // namespace

// Each call builds a fresh LayoutRun, so no state carries over between prints.
ReportDocument ReportLayout::run(const ReportTemplate &report, const ReportData &data)
{
    return LayoutRun(report, data).run();
}
