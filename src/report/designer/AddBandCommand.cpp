/*
 * Undo command that inserts one band at a fixed index on redo. On undo it removes that band again
 * and restores the band that was current when the command was built.
 */
#include "report/designer/AddBandCommand.h"

#include "report/designer/DesignDocument.h"

AddBandCommand::AddBandCommand(DesignDocument *document, int index, ReportBand band, const QString &text)
    : QUndoCommand(text), m_document(document), m_index(index), m_band(std::move(band)),
      m_previousBand(document->currentBand())
{
}

void AddBandCommand::redo()
{
    m_document->insertBand(m_index, m_band);
}

void AddBandCommand::undo()
{
    m_document->removeBand(m_index);
    m_document->setCurrentBand(m_previousBand);
}
