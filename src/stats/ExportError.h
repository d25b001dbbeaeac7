#pragma once

#include "core/AppError.h"

// An export that could not be written; the message says why, in words a
// clerk can act on.
class ExportError : public AppError
{
public:
    explicit ExportError(const QString &message);
};
