#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decoded pictures of picture objects, so that printing a hundred receipts
// decodes the logo once. Thread-safe; keeps a few recent images.
namespace PictureCache {

// The image of embedded bytes, or of the file when there are no bytes; a
// null image when neither gives one.
QImage image(const QByteArray &data, const QString &fileName);

} // namespace PictureCache
