/*
 * Lists the plain files of one folder and loads them into a combo box. The list can be filtered by
 * a case-sensitive suffix and have that suffix stripped. It comes in a fixed case-insensitive
 * order. The combo box is refilled with its signals blocked, so no selection handler fires halfway
 * through.
 */
#include "receipts/SearchFileHelper.h"

#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>
#include <algorithm>

namespace SearchFileHelper {

QStringList SearchFiles(const QString &folder, bool stripExtension, const QString &extension)
{
    if (folder.isEmpty())
        return {};
    // Hidden and system files count too; folders never do, whatever their name.
    const QDir dir(folder);
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (!extension.isEmpty() && !name.endsWith(extension, Qt::CaseSensitive))
            continue;
        // entryList can name a symbolic link whose target is a folder; QFileInfo follows the link,
        // so only entries that resolve to real files stay.
        if (!QFileInfo(dir.filePath(name)).isFile())
            continue; // a link to a folder
        names.append(stripExtension && !extension.isEmpty() ? name.chopped(extension.size()) : name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Names that are equal once case is folded, such as "A.fr3" and "a.fr3", fall back to
        // code-unit order, so the result never depends on the order entryList returned.
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

void SearchFileToComboBox(const QString &folder, QComboBox *combo, bool stripExtension, const QString &extension)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(SearchFiles(folder, stripExtension, extension));
    combo->setCurrentIndex(-1);
}

} // namespace SearchFileHelper
