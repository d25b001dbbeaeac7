#pragma once

#include "core/AppError.h"

// A template file that cannot be read or written. The message is for the
// clerk: Chinese, naming the file and what is wrong with it.
class ReportFileError : public AppError
{
public:
    explicit ReportFileError(const QString &message);
    // A file that breaks off or holds a value no reader can take: "…已损坏，
    // 无法读取：第 <line> 行<what>。", whichever format the file is in.
    static ReportFileError Damaged(const QString &fileName, qint64 line, const QString &what);
};
