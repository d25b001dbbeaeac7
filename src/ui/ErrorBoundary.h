#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// The boundary around every event handler: an error that escapes the
// handler ends it, its message is shown in the error box, and the program
// goes on. No exception ever reaches Qt's event loop.
//
//   connect(btnAdd, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { btnAddClick(); }));
//   ErrorBoundary::Guard([&] { ... });
namespace ErrorBoundary {

// Shows the message of an error that escaped a handler. AppError shows its
// Chinese message; any other exception its what() text.
void ShowEscapedError(const std::exception &error);
void ShowUnknownError();

// Runs fn; true when it returned normally, false when an error ended it
// (after the error was shown).
template <typename Fn>
bool Guard(Fn &&fn)
{
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception &error) {
        ShowEscapedError(error);
    } catch (...) {
        ShowUnknownError();
    }
    return false;
}

// Runs fn and gives its result; nullopt when an error ended it.
template <typename Fn>
auto GuardValue(Fn &&fn) -> std::optional<std::invoke_result_t<Fn>>
{
    try {
        return std::forward<Fn>(fn)();
    } catch (const std::exception &error) {
        ShowEscapedError(error);
    } catch (...) {
        ShowUnknownError();
    }
    return std::nullopt;
}

// Wraps a handler for connect(): the wrapper takes whatever the signal
// passes and hands it on when the handler accepts it (or calls the handler
// without arguments), inside Guard.
template <typename Fn, typename... Args>
void CallWithWhatItTakes(Fn &fn, Args &&...args)
{
    if constexpr (std::is_invocable_v<Fn &, Args...>)
        fn(std::forward<Args>(args)...);
    else
        fn();
}

template <typename Fn>
auto guarded(Fn fn)
{
    // The choice of arguments lives in a function of its own: clang cannot
    // discard a branch of `if constexpr` over a pack captured by a lambda
    // nested in a generic lambda.
    return [fn = std::move(fn)](auto &&...args) mutable {
        Guard([&] { CallWithWhatItTakes(fn, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace ErrorBoundary
