#pragma once

#include "report/ReportBand.h"

#include <QUndoCommand>

class DesignDocument;

// Changes a band's own settings (height, name, dataset, fixed rows, ...);
// its objects stay as they are.
class ChangeBandCommand : public QUndoCommand
{
public:
    ChangeBandCommand(DesignDocument *document, int index, ReportBand settings, const QString &text);

    void redo() override;
    void undo() override;

private:
    DesignDocument *m_document;
    int m_index;
    ReportBand m_old;
    ReportBand m_new;
};
