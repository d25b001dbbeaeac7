/*
 * An undoable move or resize: the constructor records each object's current rect as the old value,
 * and redo and undo write the new or old rects back through the document and then reselect the
 * same objects.
 */
#include "report/designer/SetGeometryCommand.h"

#include "report/designer/DesignDocument.h"

SetGeometryCommand::SetGeometryCommand(DesignDocument *document, ObjectRefs refs, QList<QRectF> rects,
                                       const QString &text)
    : QUndoCommand(text), m_document(document), m_refs(std::move(refs)), m_new(std::move(rects))
{
    Q_ASSERT(m_refs.size() == m_new.size());
    for (const ObjectRef &ref : std::as_const(m_refs)) {
        const ReportObject *o = document->object(ref);
        // A ref that resolves to no object records an empty rect.
        m_old.append(o ? o->rect() : QRectF());
    }
}

void SetGeometryCommand::redo()
{
    apply(m_new);
}

void SetGeometryCommand::undo()
{
    apply(m_old);
}

void SetGeometryCommand::apply(const QList<QRectF> &rects)
{
    for (qsizetype i = 0; i < m_refs.size(); ++i)
        m_document->setObjectRect(m_refs.at(i), rects.at(i));
    m_document->setSelection(m_refs);
}
