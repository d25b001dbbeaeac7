/*
 * Builds a bring-to-front or send-to-back undo step: for each band it works out the new object
 * order and where the chosen objects land, and passes both with a matching label to
 * RearrangeObjectsCommand.
 */
#include "report/designer/RestackObjectsCommand.h"

#include "report/designer/DesignDocument.h"

RestackObjectsCommand::RestackObjectsCommand(DesignDocument *document, const ObjectRefs &refs, bool toFront)
    : RearrangeObjectsCommand(document, restacked(*document, refs, toFront),
                              toFront ? QStringLiteral("置于顶层") : QStringLiteral("置于底层"))
{
}

RearrangeObjectsCommand::Lists RestackObjectsCommand::restacked(const DesignDocument &document, const ObjectRefs &refs,
                                                                bool toFront)
{
    Lists out;
    for (int b = 0; b < document.report().bands.size(); ++b) {
        const QList<ReportObject> &objects = document.report().bands.at(b).objects;
        QList<ReportObject> chosen;
        QList<ReportObject> others;
        for (int i = 0; i < objects.size(); ++i)
            (refs.contains(ObjectRef{b, i}) ? chosen : others).append(objects.at(i));
        // Bands holding no chosen object get no entry in lists or selected.
        if (chosen.isEmpty())
            continue;
        // Example: a band with A,B,C,D where B and D are chosen gives others A,C; to front yields
        // A,C,B,D with selection at 2 and 3, and to back yields B,D,A,C with selection at 0 and 1.
        const int first = toFront ? int(others.size()) : 0;
        for (int i = 0; i < chosen.size(); ++i)
            out.selected.append({b, first + i});
        out.lists.insert(b, toFront ? others + chosen : chosen + others);
    }
    return out;
}
