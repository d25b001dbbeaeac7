#pragma once

#include "report/ReportObject.h"

#include <QUndoCommand>

class DesignDocument;

// Adds objects at the end of a band (drawn with an insert tool, pasted) and
// selects them.
class AddObjectsCommand : public QUndoCommand
{
public:
    AddObjectsCommand(DesignDocument *document, int band, QList<ReportObject> objects, const QString &text);

    void redo() override;
    void undo() override;

private:
    DesignDocument *m_document;
    int m_band;
    QList<ReportObject> m_objects;
    int m_first = 0;
};
