#pragma once

#include "report/ReportObject.h"
#include "report/designer/ObjectRef.h"

#include <QUndoCommand>

class DesignDocument;

// Deletes objects; undo puts each back at its old place in its band and
// selects them again.
class DeleteObjectsCommand : public QUndoCommand
{
public:
    DeleteObjectsCommand(DesignDocument *document, ObjectRefs refs, const QString &text);

    void redo() override;
    void undo() override;

private:
    DesignDocument *m_document;
    ObjectRefs m_refs; // in ascending order
    QList<ReportObject> m_objects;
};
