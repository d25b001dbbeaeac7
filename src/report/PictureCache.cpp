/*
 * Decodes picture bytes, or the contents of a file when no bytes are given, and keeps the last
 * eight results, most recently used first, under a mutex.
 */
#include "report/PictureCache.h"

#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace {

constexpr int kCapacity = 8;

struct Entry {
    QByteArray data;
    QImage image;
};

QMutex mutex;
QList<Entry> entries; // most recent first

} // namespace

namespace PictureCache {

QImage image(const QByteArray &data, const QString &fileName)
{
    QByteArray bytes = data;
    // A file that cannot be opened, like empty data without a file name, yields a null image.
    if (bytes.isEmpty() && !fileName.isEmpty()) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    if (bytes.isEmpty())
        return {};
    QMutexLocker lock(&mutex);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entries are matched by comparing the whole byte array, and a hit moves to the front; a
        // failed decode is cached too, as a null image.
        if (entries.at(i).data == bytes) {
            if (i > 0)
                entries.move(i, 0);
            return entries.first().image;
        }
    }
    Entry entry{bytes, QImage::fromData(bytes)};
    entries.prepend(entry);
    // Past kCapacity the least recently used entry, at the back, is dropped.
    if (entries.size() > kCapacity)
        entries.removeLast();
    return entry.image;
}

} // namespace PictureCache
