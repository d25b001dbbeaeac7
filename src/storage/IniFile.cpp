/*
 * Keeps an INI text as a list of lines, without their line ends, and remembers which line end the
 * text used. value and setValue both find the first section whose name matches with findSection,
 * then scan its lines up to the next section line. setValue edits only the one line it matches, or
 * inserts one, so text() writes every other line back unchanged. A missing final newline is not
 * kept: text() always ends with one.
 */
#include "storage/IniFile.h"

#include "storage/InputText.h"

#include <QStringDecoder>

namespace {

bool isSectionLine(const QString &trimmed)
{
    // Anything after the closing bracket is ignored, so "[Db] ; note" is still a section line.
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

QString sectionName(const QString &trimmed)
{
    // Takes what lies between the first two brackets, trimmed: "[ sqlite ]" gives "sqlite".
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

bool isCommentLine(const QString &trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

} // namespace

QString IniFile::decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    // The UTF-8 byte-order mark is dropped so it does not join the first section name.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless, so hasError() reports any invalid byte in the whole buffer.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    if (gb.isValid())
        return gb.decode(view);
    // The last resort: Latin-1 maps every byte, so decoding never fails.
    return QString::fromLatin1(view.data(), view.size());
}

IniFile::IniFile(const QString &text)
{
    // CRLF is chosen when the text has any CRLF, or has no LF at all; an empty or one-line text
    // therefore gets CRLF.
    m_newline =
        text.contains(QLatin1String("\r\n")) || !text.contains(u'\n') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (text.isEmpty())
        return;
    m_lines = text.split(u'\n');
    for (QString &line : m_lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // A final newline leaves one empty piece behind; it is written back by text().
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines.at(i).trimmed();
        // Only the first matching section counts; a repeated section later in the file is never
        // read or written.
        if (isSectionLine(trimmed) && sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const int start = findSection(section);
    if (start < 0)
        return std::nullopt;
    for (int i = start + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        const QString trimmed = line.trimmed();
        if (isSectionLine(trimmed))
            break;
        if (isCommentLine(trimmed))
            continue;
        // The split is at the first '=', so a value may itself hold '='.
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return MyHelper::TrimBlanks(line.mid(eq + 1));
    }
    return std::nullopt;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString entry = key + u'=' + value;
    int start = findSection(section);
    if (start < 0) {
        // A blank line separates a new section from the last non-blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(entry);
        return;
    }
    // Starting at the header means a section with no entries gets the new key right after its
    // header line.
    int lastEntry = start;
    for (int i = start + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        const QString trimmed = line.trimmed();
        if (isSectionLine(trimmed))
            break;
        if (trimmed.isEmpty() || isCommentLine(trimmed))
            continue;
        lastEntry = i;
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            // The text before '=' keeps its spacing; only what follows changes, so "Port = 1433"
            // set to 1500 becomes "Port =1500".
            m_lines[i] = line.left(eq + 1) + value;
            return;
        }
    }
    // The new key goes after the section's last entry, ahead of any blank lines or comments before
    // the next section.
    m_lines.insert(lastEntry + 1, entry);
}

QString IniFile::text() const
{
    if (m_lines.isEmpty())
        return QString();
    return m_lines.join(m_newline) + m_newline;
}
