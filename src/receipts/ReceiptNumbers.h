#pragma once

#include <QDate>
#include <QString>

// Receipt numbers: prefix + optional "yyMMdd" date part + counter. The three
// settings live in section Main of the workstation's settings file; the
// counter (ReceiptNOBeginNum) is at the same time the counter part of the
// number composed now and is advanced by one after a new receipt is stored.
namespace MyHelper {

// The settings of one workstation's numbering, as stored.
struct ReceiptNumberSettings {
    QString preCustom; // ReceiptNOPreCustom
    QString preDate;   // ReceiptNOPreDate, a boolean text ("-1", "0", "True" ...)
    QString beginNum;  // ReceiptNOBeginNum, the counter text
    bool operator==(const ReceiptNumberSettings &other) const = default;
};

// A boolean text of the settings file: a number other than zero or "True" in
// any letter case is yes, zero or "False" is no. Anything else, the empty
// text included, throws ConversionError.
bool ReadBooleanText(const QString &text);

// prefix + date part (when the date prefix is on) + counter, without
// separators and without trimming. Throws ConversionError when the date
// prefix setting is no boolean text.
QString ComposeReceiptNumber(const ReceiptNumberSettings &settings, const QDate &today);

// The counter plus one, zero-padded to at least the width it had: "0099" ->
// "0100", "9" -> "10". The counter is a 64-bit number, so "2147483647" goes on
// to "2147483648". Throws ConversionError for a text that is no integer
// (empty included) or for the largest 64-bit number, which has no successor.
QString NextCounterText(const QString &counter);

// The settings of the program's settings file.
ReceiptNumberSettings ReadReceiptNumberSettings();
// Writes the three keys in one write of the settings file, or none of them;
// false when a value cannot be kept or the file cannot be written.
bool WriteReceiptNumberSettings(const ReceiptNumberSettings &settings);

// The number the settings file gives now, dated with the application clock.
QString ComposeReceiptNO();

// Raises the stored counter by one. Throws ConversionError (and leaves the
// key unchanged) when the stored counter is no integer; throws AppError when
// the settings file cannot be written, since the same number would then be
// composed again.
void AdvanceReceiptNO();

} // namespace MyHelper
