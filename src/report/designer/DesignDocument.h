#pragma once

#include "report/ReportTemplate.h"
#include "report/designer/ObjectRef.h"

#include <QObject>
#include <QUndoStack>

// The template being designed, the undo stack of its edits and what is
// selected. Every edit is an undo command (one class per kind of edit, in
// the *Command files) that calls the mutators below; the views only read
// the template and listen to the signals.
class DesignDocument : public QObject
{
    Q_OBJECT

public:
    explicit DesignDocument(ReportTemplate report = {}, QObject *parent = nullptr);

    const ReportTemplate &report() const { return m_report; }
    QUndoStack *undoStack() { return &m_undo; }
    // Runs the command (its redo) and records it for undo.
    void push(QUndoCommand *command) { m_undo.push(command); }

    // Whether there are edits since loading or the last save.
    bool isModified() const { return !m_undo.isClean(); }
    void markSaved() { m_undo.setClean(); }

    // Null for a ref that does not name an object.
    const ReportObject *object(ObjectRef ref) const;
    const ReportBand *band(int index) const;
    // Every object of every band, band by band.
    ObjectRefs allObjects() const;

    // --- selection: objects, the first being the one whose handles resize
    // and whose values the property panel shows; and the current band (the
    // one clicked last, where new objects go).
    const ObjectRefs &selection() const { return m_selection; }
    void setSelection(const ObjectRefs &refs);
    void clearSelection() { setSelection({}); }
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);

    // --- mutators for the commands. Nothing here is recorded for undo.
    void setObject(ObjectRef ref, const ReportObject &object);
    void setObjectRect(ObjectRef ref, const QRectF &rect);
    void insertObject(ObjectRef ref, const ReportObject &object);
    ReportObject removeObject(ObjectRef ref);
    // The band's whole object list at once (drawing order, objects moved in
    // from another band).
    void setBandObjects(int band, const QList<ReportObject> &objects);
    void insertBand(int index, const ReportBand &band);
    ReportBand removeBand(int index);
    // Everything of the band but its objects.
    void setBandSettings(int index, const ReportBand &settings);
    void setPage(const ReportPageSetup &page);

Q_SIGNALS:
    // Place or properties of one object changed.
    void objectChanged(ObjectRef ref);
    // Objects or bands came or went, a band or the page changed size: every
    // view lays itself out again.
    void structureChanged();
    void selectionChanged();

private:
    void dropSelection();

    ReportTemplate m_report;
    QUndoStack m_undo;
    ObjectRefs m_selection;
    int m_currentBand = -1;
};
