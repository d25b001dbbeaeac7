#pragma once

#include "report/ReportBand.h"

#include <QUndoCommand>

class DesignDocument;

// Deletes a band with all its objects; undo brings both back.
class DeleteBandCommand : public QUndoCommand
{
public:
    DeleteBandCommand(DesignDocument *document, int index, const QString &text);

    void redo() override;
    void undo() override;

private:
    DesignDocument *m_document;
    int m_index;
    ReportBand m_band;
};
