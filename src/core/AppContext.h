#pragma once

#include <QtGlobal>

#include "core/LoginState.h"

class Clock;
class MessagePresenter;

// The services every window and helper shares: the clock and the message
// presenter. There is one context per process; tests replace its members.
// The context does not own what is installed into it; installing nullptr
// restores the built-in default.
class AppContext
{
public:
    static AppContext &instance();

    Clock &clock() const;
    void setClock(Clock *clock);

    MessagePresenter &presenter() const;
    void setPresenter(MessagePresenter *presenter);

    // The login of this workstation (the main window shows it; receipts and
    // accounts check it).
    LoginState &login() { return m_login; }

private:
    AppContext();
    Q_DISABLE_COPY_MOVE(AppContext)

    Clock *m_clock;
    MessagePresenter *m_presenter;
    LoginState m_login;
};
