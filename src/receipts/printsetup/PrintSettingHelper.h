#pragma once

#include "money/Money.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// The shared print settings: the row with id 1 of tb_PrintSetting, which
// every workstation prints from.
struct PrintSettingValues {
    QString logo; // full path of a picture file, empty for none
    QString receiptTitle;
    QString rightRemark;
    QString bottomRemark; // lines joined by "\r\n"
    // "大写金额格式": the form of the total in words that the receipt editor
    // shows and templates print as TotalMoneyBig (AmountWords, "逐位" or "标准").
    MyHelper::AmountWordsForm amountWords = MyHelper::AmountWordsForm::EveryPlace;

    bool operator==(const PrintSettingValues &) const = default;
};

namespace MyHelper {

// What the window shows when there is no settings row.
PrintSettingValues DefaultPrintSetting();

// The row with id 1; nullopt when there is none. Throws ClosedDataSetError
// when the query did not open (unreachable server, failed statement, which
// GetQuery has reported).
std::optional<PrintSettingValues> LoadPrintSetting();

// Updates row 1 with the trimmed values, bound, never inserting. True when
// a row changed; false without a row, with an unreachable server, or after
// the failure report of a statement that failed.
bool SavePrintSetting(const PrintSettingValues &values);

// The logo as the preview shows it: the picture at path scaled to size
// (stretched). Missing: the file does not exist; Unreadable: it exists but
// is no picture Qt can read within its memory limit.
struct LogoPreview {
    enum class State { Shown, Missing, Unreadable };
    State state = State::Missing;
    QImage image;
};
LogoPreview LoadLogoPreview(const QString &path, QSize size);

} // namespace MyHelper
