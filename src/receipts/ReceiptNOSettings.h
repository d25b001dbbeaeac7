#pragma once

#include "receipts/ReceiptNumbers.h"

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

    // The stored settings the inputs were filled from.
    MyHelper::ReceiptNumberSettings loaded;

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

    // The three keys as a save writes them: the trimmed prefix when ticked
    // (else empty), "-1" or "0", and the trimmed start value.
    MyHelper::ReceiptNumberSettings toStore() const;

    // What a save refuses, naming the field ("自定义起始数不能为空"); empty
    // when every input can be saved. A start value must be there and be
    // digits only, or a receipt would be stored without a number and the
    // counter could not advance.
    QString refusal() const;

    enum class SaveResult {
        Saved,
        NotAdministrator, // only administrators change the numbering
        Refused,          // an input is refused (see refusal())
        ChangedElsewhere, // the stored settings are no longer those loaded
        NotWritten,       // the settings file could not be written
        NotLogged,        // the operation log could not take the change
    };
    // Checks the account's right and every input, then that the stored
    // settings are still those the inputs were filled from (storing a
    // receipt advances the counter while the window stays open, and saving
    // the old value would set it back), then writes the three keys in one
    // write of the file, logged with the settings before and after: all or
    // none.
    SaveResult save();
    // The hint of a save's result: "提示: 保存成功！", or the refusal with
    // the field it names.
    QString hint(SaveResult result) const;

private:
    // The label of the first stored setting found changed by the last save.
    QString m_changedField;
    // Why the log did not take the last save.
    QString m_logError;
};
