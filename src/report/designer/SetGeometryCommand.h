#pragma once

#include "report/designer/ObjectRef.h"

#include <QRectF>
#include <QUndoCommand>

class DesignDocument;

// Moves and resizes objects: a drag with the mouse, the arrow keys, the
// align and same-size commands, the position fields of the property panel.
// Rects are millimetres relative to each object's band, as in the model.
class SetGeometryCommand : public QUndoCommand
{
public:
    SetGeometryCommand(DesignDocument *document, ObjectRefs refs, QList<QRectF> rects, const QString &text);

    void redo() override;
    void undo() override;

private:
    void apply(const QList<QRectF> &rects);

    DesignDocument *m_document;
    ObjectRefs m_refs;
    QList<QRectF> m_old;
    QList<QRectF> m_new;
};
