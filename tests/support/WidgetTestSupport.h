#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// What the tests that drive real windows share.
namespace TestSupport {

// The named control of a window; a test failure when there is none.
template <typename T>
T *Child(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Processes events until done() is true or the time is up; done()'s value.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 10000);

} // namespace TestSupport
