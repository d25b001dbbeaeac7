#pragma once

#include "core/AppError.h"

// A template file that cannot be read or written. The message is for the
// clerk: Chinese, naming the file and what is wrong with it.
class ReportFileError : public AppError
{
public:
    explicit ReportFileError(const QString &message);
};
