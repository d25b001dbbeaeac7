#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// An INI text as lines, edited in place so that comments, blank lines, the
// order of keys and sections that the program does not know survive a write.
// Sections and keys compare without regard to letter case, as on Windows.
class IniFile
{
public:
    // Decodes bytes as UTF-8 (a leading byte-order mark is dropped); bytes
    // that are not valid UTF-8 are taken as GB18030, the encoding of settings
    // files written on Chinese Windows.
    static QString decode(const QByteArray &bytes);

    explicit IniFile(const QString &text = QString());

    std::optional<QString> value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QString text() const;

private:
    int findSection(const QString &section) const;
    QStringList m_lines;
    QString m_newline;
};
