/*
 * Declares the page-setup undo command, which keeps complete before and after setups rather than a
 * difference.
 */
#pragma once

#include "report/ReportTemplate.h"

#include <QUndoCommand>

class DesignDocument;

// Changes paper size, orientation and margins.
class ChangePageCommand : public QUndoCommand
{
public:
    ChangePageCommand(DesignDocument *document, const ReportPageSetup &page, const QString &text);

    void redo() override;
    void undo() override;

private:
    DesignDocument *m_document;
    ReportPageSetup m_old;
    ReportPageSetup m_new;
};
