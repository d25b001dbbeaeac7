/*
 * Undo command that appends objects at the end of their bands and selects them. Redo records where
 * each object landed, so undo can remove exactly those objects.
 */
#include "report/designer/AddObjectsCommand.h"

#include "report/designer/DesignDocument.h"

AddObjectsCommand::AddObjectsCommand(DesignDocument *document, int band, QList<ReportObject> objects,
                                     const QString &text)
    : QUndoCommand(text), m_document(document), m_objects(std::move(objects))
{
    // One band index per object, so this constructor also leaves m_bands and m_objects the same
    // length, which redo relies on when it indexes them in step.
    m_bands.fill(band, m_objects.size());
}

AddObjectsCommand::AddObjectsCommand(DesignDocument *document, QList<int> bands, QList<ReportObject> objects,
                                     const QString &text)
    : QUndoCommand(text), m_document(document), m_bands(std::move(bands)), m_objects(std::move(objects))
{
    Q_ASSERT(m_bands.size() == m_objects.size());
}

void AddObjectsCommand::redo()
{
    // Cleared so that a redo after an undo records fresh refs instead of appending to the old
    // ones.
    m_added.clear();
    for (qsizetype i = 0; i < m_objects.size(); ++i) {
        const ReportBand *band = m_document->band(m_bands.at(i));
        // An object whose band no longer exists is skipped and left out of m_added, so undo
        // removes nothing for it.
        if (!band)
            continue;
        // The index is the band's current object count, which is the end: a band already holding 3
        // objects gives the new one index 3.
        const ObjectRef ref{m_bands.at(i), int(band->objects.size())};
        m_document->insertObject(ref, m_objects.at(i));
        m_added.append(ref);
    }
    m_document->setSelection(m_added);
}

void AddObjectsCommand::undo()
{
    // Each went to the end of its band: taken back from the last one.
    for (qsizetype i = m_added.size() - 1; i >= 0; --i)
        m_document->removeObject(m_added.at(i));
    if (!m_bands.isEmpty())
        m_document->setCurrentBand(m_bands.first());
}
