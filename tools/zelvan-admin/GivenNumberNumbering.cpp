/*
 * Wraps a ReceiptNumbering so its counter advances only once a composed number has been used,
 * judging the given number at construction.
 */
#include "GivenNumberNumbering.h"

#include "core/AppError.h"

GivenNumberNumbering::GivenNumberNumbering(ReceiptNumbering &numbering, const QString &given)
    : m_numbering(numbering), m_composedUsed(given.isEmpty())
{
    if (m_composedUsed)
        return;
    try {
        // Case is ignored, so a given number equal to the current composed one in other letter
        // case counts as composed.
        m_composedUsed = given.compare(m_numbering.compose(), Qt::CaseInsensitive) == 0;
    } catch (const ConversionError &) {
        // Settings that compose nothing cannot have composed the given number.
    }
}

QString GivenNumberNumbering::compose()
{
    m_composedUsed = true;
    return m_numbering.compose();
}

void GivenNumberNumbering::advance()
{
    if (m_composedUsed)
        m_numbering.advance();
}
