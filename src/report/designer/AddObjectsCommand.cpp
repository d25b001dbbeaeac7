#include "report/designer/AddObjectsCommand.h"

#include "report/designer/DesignDocument.h"

AddObjectsCommand::AddObjectsCommand(DesignDocument *document, int band, QList<ReportObject> objects,
                                     const QString &text)
    : QUndoCommand(text), m_document(document), m_band(band), m_objects(std::move(objects))
{
}

void AddObjectsCommand::redo()
{
    const ReportBand *band = m_document->band(m_band);
    if (!band)
        return;
    m_first = int(band->objects.size());
    ObjectRefs added;
    for (qsizetype i = 0; i < m_objects.size(); ++i) {
        const ObjectRef ref{m_band, m_first + int(i)};
        m_document->insertObject(ref, m_objects.at(i));
        added.append(ref);
    }
    m_document->setSelection(added);
}

void AddObjectsCommand::undo()
{
    for (qsizetype i = m_objects.size() - 1; i >= 0; --i)
        m_document->removeObject({m_band, m_first + int(i)});
    m_document->setCurrentBand(m_band);
}
