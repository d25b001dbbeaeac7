/*
 * The page setup current at construction becomes the old value, and redo and undo each pass one
 * whole setup to the document.
 */
#include "report/designer/ChangePageCommand.h"

#include "report/designer/DesignDocument.h"

ChangePageCommand::ChangePageCommand(DesignDocument *document, const ReportPageSetup &page, const QString &text)
    : QUndoCommand(text), m_document(document), m_old(document->report().page), m_new(page)
{
}

void ChangePageCommand::redo()
{
    m_document->setPage(m_new);
}

void ChangePageCommand::undo()
{
    m_document->setPage(m_old);
}
