/*
 * Undo command that swaps one band's settings between a before and an after value, making that
 * band current in both directions.
 */
#include "report/designer/ChangeBandCommand.h"

#include "report/designer/DesignDocument.h"

ChangeBandCommand::ChangeBandCommand(DesignDocument *document, int index, ReportBand settings, const QString &text)
    : QUndoCommand(text), m_document(document), m_index(index), m_new(std::move(settings))
{
    // An index with no band leaves m_old default-constructed.
    if (const ReportBand *band = document->band(index))
        m_old = *band;
    // Both copies drop their objects, so the command stores settings only.
    m_old.objects.clear();
    m_new.objects.clear();
}

void ChangeBandCommand::redo()
{
    m_document->setBandSettings(m_index, m_new);
    m_document->setCurrentBand(m_index);
}

void ChangeBandCommand::undo()
{
    m_document->setBandSettings(m_index, m_old);
    m_document->setCurrentBand(m_index);
}
