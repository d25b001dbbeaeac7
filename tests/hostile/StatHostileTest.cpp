// Hostile condition texts in the two statistics windows: a receipt number or
// paying unit of any text finds exactly its own receipt, and nothing else.

#include "HostileFixture.h"
#include "StatTestData.h"
#include "stats/TfrmStatReceipt.h"
#include "stats/TfrmStatSale.h"
#include "storage/TextColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace HostileInput;

namespace {

void setBox(QCheckBox *box, bool on)
{
    // The box is clicked only when its state differs, at 6 px from the left and half its height,
    // and the state is checked either way.
    if (box->isChecked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_EQ(box->isChecked(), on) << box->objectName().toStdString();
}

QString resultTitle(int records, double total)
{
    // The total has two decimals, so resultTitle(1, 10) ends in "销售总额: 10.00" and resultTitle(0,
    // 0) ends in "0.00".
    return QStringLiteral("统计结果 - 记录总数: %1    销售总额: %2").arg(records).arg(total, 0, 'f', 2);
}

} // namespace

class StatHostileTest : public HostileTest
{
protected:
    // One receipt per sample that fits a receipt number: its number and paying unit are the
    // sample as the windows store names (blanks trimmed), its total 10.00.
    QStringList seed()
    {
        QStringList seeded;
        // A plain receipt with another paying unit and a total of 10; no sample should find it.
        StatTestData::AddReceipt({QStringLiteral("R-plain"), QDateTime(QDate(2015, 4, 10), QTime(8, 0)),
                                  QStringLiteral("甲公司"), QString(), QString(), QString(), 10, QString(), "admin"});
        StatTestData::AddLine({QStringLiteral("R-plain"), QStringLiteral("产品"), QString(), 10, 1, QString()});
        for (const Sample &sample : Samples()) {
            const QString name = TrimBlanks(sample.text);
            // Samples that trim to empty or run longer than the receipt-number column are not
            // seeded, so they are expected to find nothing.
            if (name.isEmpty() || name.size() > TextColumns::ReceiptNO.width)
                continue;
            // The name is added to the paying-unit list so that the window's list can offer it
            // below.
            StatTestData::AddName(QStringLiteral("tb_PayUnit"), name);
            StatTestData::AddReceipt({name, QDateTime(QDate(2015, 4, 10), QTime(9, 0)), name, QString(), QString(),
                                      QString(), 10, QString(), "admin"});
            StatTestData::AddLine({name, name, QString(), 10, 1, QString()});
            seeded.append(name);
        }
        return seeded;
    }
};

TEST_P(StatHostileTest, ConditionsOfAnyTextFindExactlyTheirOwnReceipt)
{
    const QStringList seeded = seed();
    // Both statistics windows are made through factories and run through the same checks.
    const std::function<std::unique_ptr<TfrmStatBase>()> windows[] = {
        [] { return std::make_unique<TfrmStatReceipt>(); }, [] { return std::make_unique<TfrmStatSale>(); }};
    for (const auto &make : windows) {
        std::unique_ptr<TfrmStatBase> w = make();
        show(*w);
        SCOPED_TRACE(w->objectName().toStdString());
        // These three conditions are turned off so that only the receipt number or the paying unit
        // narrows the result.
        for (const char *name : {"chkPayType", "chkAccountant", "chkPayee"})
            setBox(Child<QCheckBox>(w.get(), name), false);
        auto *receiptBox = Child<QCheckBox>(w.get(), "chkReceiptNO");
        auto *unitBox = Child<QCheckBox>(w.get(), "chkPayUnit");
        auto *unit = Child<QComboBox>(w.get(), "cbPayUnit");
        auto *title = Child<QGroupBox>(w.get(), "gbResult");
        for (const Sample &sample : Samples()) {
            const QString name = TrimBlanks(sample.text);
            const bool found = seeded.contains(name);
            for (Entry entry : EntriesFor(sample.text)) {
                SCOPED_TRACE(HOSTILE_CASE(sample, entry));
                presenter().clear();
                // For each entry only the receipt-number condition is on, which must leave exactly
                // one text field.
                setBox(unitBox, false);
                setBox(receiptBox, true);
                const QList<QWidget *> fields = TextFields(w.get());
                ASSERT_EQ(fields.size(), 1) << "the receipt number is the one text field";
                Enter(fields.first(), sample.text, entry);
                QTest::keyClick(fields.first(), Qt::Key_Return);
                // A seeded name matches one receipt of 10.00; any other text matches none.
                EXPECT_EQ(title->title(), found ? resultTitle(1, 10) : resultTitle(0, 0));
                EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
            }
            if (!found)
                continue;
            // The same text as a paying unit chosen from the list.
            presenter().clear();
            setBox(receiptBox, false);
            setBox(unitBox, true);
            // The unit must be found with exact, case-sensitive matching; otherwise the index is
            // -1 and the assertion stops the test.
            unit->setCurrentIndex(unit->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
            ASSERT_GE(unit->currentIndex(), 0) << sample.label;
            QTest::mouseClick(Child<QPushButton>(w.get(), "btnStat"), Qt::LeftButton);
            EXPECT_EQ(title->title(), resultTitle(1, 10)) << sample.label;
            EXPECT_TRUE(presenter().messages().isEmpty()) << Recorded(presenter());
        }
    }
}

INSTANTIATE_ON_BACKENDS(StatHostileTest);
