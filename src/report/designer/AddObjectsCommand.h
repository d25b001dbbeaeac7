#pragma once

#include "report/ReportObject.h"
#include "report/designer/ObjectRef.h"

#include <QUndoCommand>

class DesignDocument;

// Adds objects at the end of bands (drawn with an insert tool, pasted,
// duplicated) and selects them.
class AddObjectsCommand : public QUndoCommand
{
public:
    // Every object into the same band.
    AddObjectsCommand(DesignDocument *document, int band, QList<ReportObject> objects, const QString &text);
    // Object i into bands[i].
    AddObjectsCommand(DesignDocument *document, QList<int> bands, QList<ReportObject> objects, const QString &text);

    void redo() override;
    void undo() override;

private:
    DesignDocument *m_document;
    QList<int> m_bands;
    QList<ReportObject> m_objects;
    ObjectRefs m_added;
};
