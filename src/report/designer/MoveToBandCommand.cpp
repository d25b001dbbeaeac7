#include "report/designer/MoveToBandCommand.h"

#include "report/designer/DesignDocument.h"
#include "report/designer/DesignGeometry.h"

namespace {

// The band the object goes to with that box: the one its top lands in, or
// its own when that is outside every band; -1 for an object that stays put.
int targetBand(const DesignDocument &document, ObjectRef ref, const QRectF &bandRect)
{
    const ReportObject *o = document.object(ref);
    if (!o || o->locked)
        return -1;
    const QRectF paper = DesignGeometry::toPaper(document.report(), ref.band, bandRect);
    const int band = DesignGeometry::bandAt(document.report(), paper.normalized().top());
    return band < 0 ? ref.band : band;
}

} // namespace

MoveToBandCommand::MoveToBandCommand(DesignDocument *document, const ObjectRefs &refs, const QList<QRectF> &bandRects)
    : RearrangeObjectsCommand(document, moved(*document, refs, bandRects), QStringLiteral("移到其他区域"))
{
}

bool MoveToBandCommand::changesBand(const DesignDocument &document, const ObjectRefs &refs,
                                    const QList<QRectF> &bandRects)
{
    for (qsizetype i = 0; i < refs.size(); ++i) {
        const int target = targetBand(document, refs.at(i), bandRects.at(i));
        if (target >= 0 && target != refs.at(i).band)
            return true;
    }
    return false;
}

RearrangeObjectsCommand::Lists MoveToBandCommand::moved(const DesignDocument &document, const ObjectRefs &refs,
                                                        const QList<QRectF> &bandRects)
{
    Q_ASSERT(refs.size() == bandRects.size());
    const ReportTemplate &report = document.report();
    // Where each moving object goes: its band and its new box there.
    QMap<ObjectRef, std::pair<int, QRectF>> moves;
    for (qsizetype i = 0; i < refs.size(); ++i) {
        const int target = targetBand(document, refs.at(i), bandRects.at(i));
        if (target < 0)
            continue;
        const QRectF paper = DesignGeometry::toPaper(report, refs.at(i).band, bandRects.at(i));
        moves.insert(refs.at(i), {target, DesignGeometry::toBand(report, target, paper)});
    }
    // Every band an object leaves, arrives in or moves within gets its new
    // list: the objects that stay in their order, those that arrive at the end.
    Lists out;
    for (int b = 0; b < report.bands.size(); ++b) {
        const QList<ReportObject> &objects = report.bands.at(b).objects;
        QList<ReportObject> list;
        ObjectRefs selected;
        bool touched = false;
        for (int i = 0; i < objects.size(); ++i) {
            const auto move = moves.constFind(ObjectRef{b, i});
            if (move == moves.cend()) {
                list.append(objects.at(i));
                continue;
            }
            touched = true;
            if (move->first != b)
                continue;
            ReportObject o = objects.at(i);
            o.setRect(move->second);
            selected.append({b, int(list.size())});
            list.append(o);
        }
        for (auto it = moves.cbegin(); it != moves.cend(); ++it) {
            if (it->first != b || it.key().band == b)
                continue;
            ReportObject o = *document.object(it.key());
            o.setRect(it->second);
            selected.append({b, int(list.size())});
            list.append(o);
            touched = true;
        }
        if (touched) {
            out.lists.insert(b, list);
            out.selected += selected;
        }
    }
    return out;
}
