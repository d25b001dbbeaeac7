#pragma once

#include <QByteArray>
#include <QString>

// The password digest stored in tb_User.PWD. Stored digests depend on which
// bytes of the text are digested, so that selection is part of the data format.
namespace MD5Helper {

// The n bytes digested for a text of n UTF-16 code units: byte j is byte
// j + 64*floor(j/64) of the text's UTF-16LE bytes.
QByteArray DigestedBytes(const QString &text);

// MD5 (standard padding) of DigestedBytes(text) as 32 upper-case hex digits.
QString MD5String(const QString &text);

} // namespace MD5Helper
