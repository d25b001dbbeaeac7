#pragma once

#include "stats/ExportTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The parts of a WordprocessingML package that holds one table: the table
// fills the page width (landscape when the grid is wider than a portrait
// page), its caption row is bold, shaded and repeats on every page, running
// numbers are centred and numbers right-aligned.
class DocxDocument
{
public:
    struct Part {
        QString name; // path inside the package
        QByteArray data;
    };

    explicit DocxDocument(const ExportTable &table);

    // Builds every part; false when progress asked to stop.
    bool build(const ExportProgress &progress = {});
    const QList<Part> &parts() const { return m_parts; }

private:
    QByteArray documentXml(const ExportProgress &progress, bool *cancelled) const;
    QByteArray coreXml() const;

    const ExportTable &m_table;
    QList<Part> m_parts;
};
