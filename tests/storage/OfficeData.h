#pragma once

#include "storage/BackupFormat.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// An office's data as clerks really store it, and the whole database read
// back as canonical values, for the tests that move a database around.
namespace OfficeData {

using Contents = QMap<QString, QList<QList<BackupFormat::Value>>>;

// Every table of the current database as canonical values, in ID order.
Contents contents();
Contents withoutLog(Contents c);

void exec(const QString &statement, const QList<QVariant> &values = {});
// Inserts a row into a name list; the ID the database gave it.
qint64 newId(const QString &table);

// What clerks really store: full-width letters and blanks, line breaks,
// amounts at the limit of their columns, NULL beside the empty text, the
// last second of a leap day, and an ID near the top of its counter.
void fillOffice();

} // namespace OfficeData
