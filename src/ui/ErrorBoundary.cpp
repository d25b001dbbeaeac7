/*
 * Shows the errors that escaped a handler through the application's message presenter.
 */
#include "ui/ErrorBoundary.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/MessagePresenter.h"

namespace ErrorBoundary {

void ShowEscapedError(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppError *>(&error);
    // An AppError shows its own message, any other exception its what() text read as UTF-8. An
    // empty text becomes "发生未知错误。".
    const QString text = appError ? appError->message() : QString::fromUtf8(error.what());
    AppContext::instance().presenter().showError(text.isEmpty() ? QStringLiteral("发生未知错误。") : text);
}

void ShowUnknownError()
{
    AppContext::instance().presenter().showError(QStringLiteral("发生未知错误。"));
}

} // namespace ErrorBoundary
