#pragma once

#include "report/ReportObject.h"
#include "report/designer/ObjectRef.h"

#include <QUndoCommand>

class DesignDocument;

// Changes the properties of objects (text, font, colours, alignment, frame,
// format, picture ...): each object is replaced by its new value. Successive
// changes of the same kind on the same objects (typing in the text field)
// merge into one step when they carry the same merge key.
class ChangeObjectsCommand : public QUndoCommand
{
public:
    static constexpr int Id = 0x5a01;

    ChangeObjectsCommand(DesignDocument *document, ObjectRefs refs, QList<ReportObject> objects, const QString &text,
                         QString mergeKey = {});

    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(const QList<ReportObject> &objects);

    DesignDocument *m_document;
    ObjectRefs m_refs;
    QList<ReportObject> m_old;
    QList<ReportObject> m_new;
    QString m_mergeKey;
};
