/*
 * Undo command that deletes objects and on undo reinserts copies at their old refs. The
 * constructor sorts the refs, drops duplicates and refs to missing objects, and then copies each
 * object, so m_refs and m_objects stay parallel.
 */
#include "report/designer/DeleteObjectsCommand.h"

#include "report/designer/DesignDocument.h"

#include <algorithm>

DeleteObjectsCommand::DeleteObjectsCommand(DesignDocument *document, ObjectRefs refs, const QString &text)
    : QUndoCommand(text), m_document(document), m_refs(std::move(refs))
{
    std::sort(m_refs.begin(), m_refs.end());
    m_refs.erase(std::unique(m_refs.begin(), m_refs.end()), m_refs.end());
    // Refs to objects that are gone are removed first, so the dereference in the copy loop never
    // meets a null pointer.
    m_refs.removeIf([document](const ObjectRef &ref) { return document->object(ref) == nullptr; });
    for (const ObjectRef &ref : std::as_const(m_refs))
        m_objects.append(*document->object(ref));
}

void DeleteObjectsCommand::redo()
{
    // From the back, so that the refs still to go keep their positions.
    for (qsizetype i = m_refs.size() - 1; i >= 0; --i)
        m_document->removeObject(m_refs.at(i));
}

void DeleteObjectsCommand::undo()
{
    // Reinserted in the stored order, the reverse of redo, and then selected as a group.
    for (qsizetype i = 0; i < m_refs.size(); ++i)
        m_document->insertObject(m_refs.at(i), m_objects.at(i));
    m_document->setSelection(m_refs);
}
