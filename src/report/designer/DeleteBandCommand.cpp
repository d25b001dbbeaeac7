/*
 * Undo command that removes the band at an index, and on undo inserts the saved copy, objects
 * included, at the same index.
 */
#include "report/designer/DeleteBandCommand.h"

#include "report/designer/DesignDocument.h"

DeleteBandCommand::DeleteBandCommand(DesignDocument *document, int index, const QString &text)
    : QUndoCommand(text), m_document(document), m_index(index)
{
    // With no band at the index, the command marks itself obsolete, and QUndoStack discards such a
    // command.
    if (const ReportBand *band = document->band(index))
        m_band = *band;
    else
        setObsolete(true);
}

void DeleteBandCommand::redo()
{
    m_document->removeBand(m_index);
}

void DeleteBandCommand::undo()
{
    m_document->insertBand(m_index, m_band);
}
