#pragma once

#include <QString>
#include <QStringList>

// The template files shipped in data/Template.
namespace ShippedTemplates {

QString folder();
// Names without ".fr3", in the order of the receipt window's list.
QStringList names();
QString path(const QString &name);

} // namespace ShippedTemplates
