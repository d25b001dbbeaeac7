/*
 * Undo command that writes a whole new value over each referenced object and back again,
 * reselecting those objects each time. It can fold a later command with the same merge key and
 * refs into itself.
 */
#include "report/designer/ChangeObjectsCommand.h"

#include "report/designer/DesignDocument.h"

ChangeObjectsCommand::ChangeObjectsCommand(DesignDocument *document, ObjectRefs refs, QList<ReportObject> objects,
                                           const QString &text, QString mergeKey)
    : QUndoCommand(text), m_document(document), m_refs(std::move(refs)), m_new(std::move(objects)),
      m_mergeKey(std::move(mergeKey))
{
    Q_ASSERT(m_refs.size() == m_new.size());
    for (const ObjectRef &ref : std::as_const(m_refs)) {
        const ReportObject *o = document->object(ref);
        // A ref that resolves to no object stores a default object as its old value.
        m_old.append(o ? *o : ReportObject());
    }
}

void ChangeObjectsCommand::redo()
{
    apply(m_new);
}

void ChangeObjectsCommand::undo()
{
    apply(m_old);
}

bool ChangeObjectsCommand::mergeWith(const QUndoCommand *other)
{
    // The cast relies on QUndoStack offering merges only between commands with the same id(), and
    // here that id belongs to this class.
    const auto *next = static_cast<const ChangeObjectsCommand *>(other);
    if (m_mergeKey.isEmpty() || next->m_mergeKey != m_mergeKey || next->m_refs != m_refs)
        return false;
    // Only the newer values are taken over. m_old keeps the values from before the first merged
    // step, so one undo restores them.
    m_new = next->m_new;
    return true;
}

void ChangeObjectsCommand::apply(const QList<ReportObject> &objects)
{
    for (qsizetype i = 0; i < m_refs.size(); ++i)
        m_document->setObject(m_refs.at(i), objects.at(i));
    m_document->setSelection(m_refs);
}
