#pragma once

#include "report/designer/RearrangeObjectsCommand.h"

#include <QRectF>

// A drag that drops objects in another band: each object whose top lands
// in another band goes over to it (to the end of its list) and keeps its
// place on the page, its box converted into the new band's coordinates;
// the others of the drag just move. Locked objects stay. The moved objects
// stay selected.
class MoveToBandCommand : public RearrangeObjectsCommand
{
public:
    // bandRects: the new boxes relative to each object's present band.
    MoveToBandCommand(DesignDocument *document, const ObjectRefs &refs, const QList<QRectF> &bandRects);

    // Whether any of these boxes takes its object into another band.
    static bool changesBand(const DesignDocument &document, const ObjectRefs &refs, const QList<QRectF> &bandRects);

private:
    static Lists moved(const DesignDocument &document, const ObjectRefs &refs, const QList<QRectF> &bandRects);
};
