/*
 * Tests DateField and TimeField with the program clock fixed at 2016/02/29 23:59:59. New fields
 * show that moment as yyyy/MM/dd and HH:mm:ss. setText accepts only valid text in that form and
 * keeps the old value when it refuses. Typed digits fill the date sections one after another.
 */
#include "core/AppContext.h"
#include "core/Clock.h"
#include "ui/DateField.h"
#include "ui/TimeField.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class DateTimeFieldTest : public ::testing::Test
{
protected:
    void SetUp() override { AppContext::instance().setClock(&clock); }
    // The clock is taken away again, so no later test reads this fixture's clock after the fixture
    // is gone.
    void TearDown() override { AppContext::instance().setClock(nullptr); }
    // A leap day one second before midnight, so a new field must show exactly this day and time.
    FixedClock clock{QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59))};
};

TEST_F(DateTimeFieldTest, StartOnTheClocksDayAndTimeInTheProgramsForm)
{
    DateField date;
    TimeField time;
    EXPECT_EQ(date.text(), "2016/02/29");
    EXPECT_EQ(time.text(), "23:59:59");
}

TEST_F(DateTimeFieldTest, TakeTextsInTheirFormOnly)
{
    DateField date;
    EXPECT_TRUE(date.setText("2015/04/20"));
    EXPECT_EQ(date.date(), QDate(2015, 4, 20));
    for (const char *bad : {"2015/02/30", "2015-04-21", "20150421", "", "2015/13/01"}) {
        EXPECT_FALSE(date.setText(bad)) << bad;
        EXPECT_EQ(date.text(), "2015/04/20");
    }
    TimeField time;
    EXPECT_TRUE(time.setText("08:05:09"));
    EXPECT_EQ(time.time(), QTime(8, 5, 9));
    EXPECT_FALSE(time.setText("24:00:00"));
    EXPECT_EQ(time.text(), "08:05:09");
}

TEST_F(DateTimeFieldTest, DigitsTypedFillTheSections)
{
    DateField date;
    date.show();
    QApplication::setActiveWindow(&date);
    date.setFocus();
    date.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(&date, "20150420"); // each full section moves on to the next
    EXPECT_EQ(date.text(), "2015/04/20");
}
