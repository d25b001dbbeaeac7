/*
 * Fixed captions and base names for each band type and object kind, unique names formed by
 * numbering a base name, and the rule for where a new band is inserted. Placement ranks the types
 * into five groups from top to bottom. The data group is the only one where a new band may follow
 * the current band instead of its group.
 */
#include "report/designer/DesignNames.h"

namespace DesignNames {

namespace {

// All data types share rank 2, so their order among themselves comes from the current band, not
// the type. A value outside the listed types also falls to 2.
int rank(ReportBandType type)
{
    switch (type) {
    case ReportBandType::ReportTitle:
        return 0;
    case ReportBandType::PageHeader:
        return 1;
    case ReportBandType::MasterData:
    case ReportBandType::Child:
    case ReportBandType::DataFooter:
        return 2;
    case ReportBandType::Summary:
        return 3;
    case ReportBandType::PageFooter:
        return 4;
    }
    return 2;
}

// Counts from 1 and returns the first name the predicate rejects. There is no upper bound, so the
// loop ends only because a report holds finitely many names.
template <typename Taken>
QString firstFree(const QString &base, Taken taken)
{
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!taken(name))
            return name;
    }
}

} // namespace

QString bandCaption(ReportBandType type)
{
    switch (type) {
    case ReportBandType::ReportTitle:
        return QStringLiteral("报表标题");
    case ReportBandType::PageHeader:
        return QStringLiteral("页眉");
    case ReportBandType::MasterData:
        return QStringLiteral("主数据");
    case ReportBandType::Child:
        return QStringLiteral("子区域");
    case ReportBandType::DataFooter:
        return QStringLiteral("数据脚注");
    case ReportBandType::Summary:
        return QStringLiteral("报表合计");
    case ReportBandType::PageFooter:
        return QStringLiteral("页脚");
    }
    return {};
}

QString bandBaseName(ReportBandType type)
{
    switch (type) {
    case ReportBandType::ReportTitle:
        return QStringLiteral("ReportTitle");
    case ReportBandType::PageHeader:
        return QStringLiteral("PageHeader");
    case ReportBandType::MasterData:
        return QStringLiteral("MasterData");
    case ReportBandType::Child:
        return QStringLiteral("Child");
    case ReportBandType::DataFooter:
        return QStringLiteral("Footer");
    case ReportBandType::Summary:
        return QStringLiteral("ReportSummary");
    case ReportBandType::PageFooter:
        return QStringLiteral("PageFooter");
    }
    return QStringLiteral("Band");
}

QString objectCaption(ReportObjectKind kind)
{
    switch (kind) {
    case ReportObjectKind::Text:
        return QStringLiteral("文本");
    case ReportObjectKind::Line:
        return QStringLiteral("线条");
    case ReportObjectKind::Rectangle:
        return QStringLiteral("矩形");
    case ReportObjectKind::Picture:
        return QStringLiteral("图片");
    }
    return {};
}

QString objectBaseName(ReportObjectKind kind)
{
    switch (kind) {
    case ReportObjectKind::Text:
        return QStringLiteral("Text");
    case ReportObjectKind::Line:
        return QStringLiteral("Line");
    case ReportObjectKind::Rectangle:
        return QStringLiteral("Rect");
    case ReportObjectKind::Picture:
        return QStringLiteral("Picture");
    }
    return QStringLiteral("Object");
}

QString uniqueBandName(const ReportTemplate &report, ReportBandType type)
{
    // Compared without regard to case, so an existing Footer1 also blocks footer1.
    return firstFree(bandBaseName(type), [&](const QString &name) {
        for (const ReportBand &b : report.bands) {
            if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    });
}

QString uniqueObjectName(const ReportTemplate &report, ReportObjectKind kind)
{
    // Object names are checked through findObject, across every band of the report.
    return firstFree(objectBaseName(kind), [&](const QString &name) { return report.findObject(name) != nullptr; });
}

// Child and footer bands follow the current band when that is a data band, while a new master data
// band goes after every data band. Any other case goes after the last band of the same or a lower
// rank, or to 0 when there is none. Example: for bands title, page header, master, page footer
// (ranks 0, 1, 2, 4), a summary goes to 3, before the footer, and a second title goes to 1.
int bandInsertPosition(const ReportTemplate &report, ReportBandType type, int currentBand)
{
    const int r = rank(type);
    const int count = int(report.bands.size());
    if (r == 2 && type != ReportBandType::MasterData && currentBand >= 0 && currentBand < count
        && rank(report.bands.at(currentBand).type) == 2) {
        return currentBand + 1;
    }
    // After every band of the same or a lower rank.
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (rank(report.bands.at(i).type) <= r)
            at = i + 1;
    }
    return at;
}

} // namespace DesignNames
