#pragma once

#include "report/ReportBand.h"

#include <QUndoCommand>

class DesignDocument;

// Inserts a band at a position of the band list and makes it current.
class AddBandCommand : public QUndoCommand
{
public:
    AddBandCommand(DesignDocument *document, int index, ReportBand band, const QString &text);

    void redo() override;
    void undo() override;

private:
    DesignDocument *m_document;
    int m_index;
    ReportBand m_band;
    int m_previousBand;
};
