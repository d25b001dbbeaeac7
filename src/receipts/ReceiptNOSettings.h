#pragma once

#include <QDate>
#include <QString>

// The numbering settings window's state: what its inputs hold, the preview
// they give, and how they are read from and written to the settings file.
class ReceiptNOSettings
{
public:
    bool preCustomChecked = false;
    QString preCustom;
    bool preDateChecked = false;
    QString preDate; // "yyMMdd" of the day the window was shown, read-only
    QString beginNum;

    // Room in the receipt-number column for the longest number these make:
    // prefix, the six date digits and the counter, which stays within the
    // range it is counted in (a 64-bit integer) as it advances.
    static constexpr int MaxPreCustomLength = 40;
    static constexpr int MaxBeginNumLength = 18;

    // The stored settings with today's date part. Throws ConversionError when
    // the stored date-prefix setting is no boolean text.
    static ReceiptNOSettings Load(const QDate &today);

    // Whether each input is enabled: exactly when its box is ticked.
    bool preCustomEnabled() const { return preCustomChecked; }
    bool preDateEnabled() const { return preDateChecked; }

    // The ticked parts, trimmed, followed by the trimmed start value.
    QString preview() const;

    // Writes the three keys: the trimmed prefix when ticked (else empty),
    // "-1" or "0", and the trimmed start value as typed. False when the
    // settings file could not be written.
    bool save() const;
};
