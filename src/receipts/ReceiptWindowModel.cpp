/*
 * Carries the receipt window's work apart from the editor widgets: collecting and checking the
 * editor's values, storing them as a new receipt or as a change, voiding, deleting, and reading
 * the list a page at a time. The actions use ReceiptEntry for what the clerk typed, ReceiptStore
 * for the database, and ADOHelper for messages and long reads. A failed write is caught and shown,
 * and the editor keeps its input. The stored state read when a receipt is loaded
 * (m_changingState), or read just before a void, goes with the write, so that the store can refuse
 * the write if the receipt changed in between. Successful writes reload the list, which is shaped
 * by the filter and search the model holds.
 */
#include "receipts/ReceiptWindowModel.h"

#include "core/AdministratorRights.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "core/MessagePresenter.h"
#include "money/Money.h"
#include "receipts/ReceiptJson.h"
#include "receipts/ReceiptListQuery.h"
#include "receipts/ReceiptNumbering.h"
#include "receipts/ReceiptRange.h"
#include "receipts/ReceiptReport.h"
#include "storage/ADOHelper.h"
#include "storage/IniHelper.h"
#include "storage/InputText.h"

#include <QPointer>

namespace {

// The section and key under which the chosen range filter is kept between sessions. show reads it
// and changeFilter writes it.
const QString MainSection = QStringLiteral("Main");
const QString FilterKey = QStringLiteral("ReceiptListFilter");

// An AppError gives its own message; any other exception falls back to what(), read as UTF-8.
QString messageOf(const std::exception &error)
{
    if (const auto *app = dynamic_cast<const AppError *>(&error))
        return app->message();
    return QString::fromUtf8(error.what());
}

} // namespace

// The entry gets the same numbering object that saveNew hands to the store, so the number composed
// and the number stored under come from one counter.
ReceiptWindowModel::ReceiptWindowModel(ReceiptNumbering &numbering, ReceiptEntry::Search search, QObject *parent)
    : QObject(parent), m_numbering(numbering), m_entry(numbering, std::move(search))
{
}

std::optional<ReceiptValues> ReceiptWindowModel::CollectReceiptValues()
{
    // Storing ends the entry of the line still being typed.
    m_entry.enterAmounts();
    // The total is compared as rounded text: any total that rounds to "0.00" counts as no content.
    const QString t = MyHelper::RoundMoneyText(m_entry.total());
    if (t == QLatin1String("0.00")) {
        ADOHelper::ShowError(QStringLiteral("总金额不能为: ") + t + QStringLiteral("\r\r无收据内容可保存！"));
        return std::nullopt;
    }
    ReceiptValues v;
    v.receiptNO = m_entry.workingNumber();
    v.receiptDate = QDateTime(m_entry.date(), m_entry.time());
    // Stored as the name lists store names and as statistics look them up.
    v.payUnit = MyHelper::TrimBlanks(m_entry.header(ReceiptEntry::Header::PayUnit));
    v.payType = MyHelper::TrimBlanks(m_entry.header(ReceiptEntry::Header::PayType));
    v.accountant = MyHelper::TrimBlanks(m_entry.header(ReceiptEntry::Header::Accountant));
    v.payee = MyHelper::TrimBlanks(m_entry.header(ReceiptEntry::Header::Payee));
    v.remark = MyHelper::TrimBlanks(m_entry.header(ReceiptEntry::Header::RemarkMain));
    v.createUser = AppContext::instance().login().userName();

    // Every line is checked before anything is written.
    try {
        // Rows run from 1 to LineCount. A row with a blank amount is skipped, so any name or
        // remark typed on that row is not stored.
        for (int r = 1; r <= ReceiptEntry::LineCount; ++r) {
            const QString amount = MyHelper::TrimBlanks(m_entry.cell(r, ReceiptEntry::ColAmount));
            if (amount.isEmpty())
                continue;
            // The amount is checked first, so that the rounding below only ever sees a storable
            // number.
            ReceiptLineValues::RequireStorableNumber(r, QStringLiteral("金额"), amount);
            // A line whose amount rounds to 0.00 is dropped too, and its quantity and price are
            // then not checked.
            if (MyHelper::RoundMoneyText(amount) == QLatin1String("0.00"))
                continue;
            ReceiptLineValues::RequireStorableNumber(r, QStringLiteral("数量"),
                                                     m_entry.cell(r, ReceiptEntry::ColQuantity));
            ReceiptLineValues::RequireStorableNumber(r, QStringLiteral("单价"),
                                                     m_entry.cell(r, ReceiptEntry::ColPrice));
            v.lines.append(ReceiptLineValues::fromTexts(
                int(v.lines.size()) + 1, m_entry.cell(r, ReceiptEntry::ColName), m_entry.cell(r, ReceiptEntry::ColUnit),
                MyHelper::TrimBlanks(m_entry.cell(r, ReceiptEntry::ColQuantity)),
                MyHelper::TrimBlanks(m_entry.cell(r, ReceiptEntry::ColPrice)), amount,
                m_entry.cell(r, ReceiptEntry::ColRemark)));
        }
    } catch (const ConversionError &error) {
        // One bad line ends the whole collection, so no partial receipt is returned.
        ADOHelper::ShowError(error.message() + QStringLiteral("，收据没有保存。\r\r请改正这一行后再保存。"));
        return std::nullopt;
    }
    // The total's range is checked only after every line has passed, so when both are wrong the
    // line's error is the one shown.
    if (!MyHelper::IsStorableMoney(t)) {
        ADOHelper::ShowError(QStringLiteral("总金额 %1 超出可保存的范围（绝对值不能超过 %2），收据没有保存。")
                                 .arg(t, MyHelper::MaxStorableMoney()));
        return std::nullopt;
    }
    // Within the storable range a double holds the total to the cent.
    v.totalMoney = MyHelper::ParseMoney(t);
    v.totalMoneyBig = MyHelper::TotalInWords(t);
    return v;
}

void ReceiptWindowModel::show()
{
    m_entry.show();
    m_entry.setWordsForm(ReceiptReport::StoredWordsForm());
    // An unknown value in the settings file becomes a valid filter before the list is read with
    // it, and filterChanged lets the window show that choice.
    m_filter = ReceiptRange::ValidFilter(IniHelper::ReadIniInteger(MainSection, FilterKey, 0));
    Q_EMIT filterChanged(m_filter);
    LoadReceiptList();
}

bool ReceiptWindowModel::saveNew()
{
    std::optional<ReceiptValues> values = CollectReceiptValues();
    if (!values)
        return false;
    // The shown number is taken before storing, because the store may pick another number when
    // this one is taken; the two are compared afterwards.
    const QString shown = m_entry.number();
    ReceiptStore::SaveResult result;
    try {
        result = m_store.saveNew(*values, m_numbering);
    } catch (const AppError &error) {
        reportWriteFailure(QStringLiteral("收据没有保存"), error,
                           QStringLiteral("已输入的内容仍在编辑区，可以再次保存。"));
        return false;
    }
    // Recorded before afterStore resets the editor, so that receiptToPrint can still give the
    // stored number.
    m_lastStored = result.number;
    afterStore();
    if (result.number != shown)
        ADOHelper::ShowHint(RenumberedHint(shown, result.number));
    // The receipt is stored even when the counter was not advanced: this is reported, but the save
    // still returns true.
    if (!result.advanceError.isEmpty())
        ADOHelper::ShowError(AdvanceFailedMessage(result.number, result.advanceError));
    return true;
}

QString ReceiptWindowModel::RenumberedHint(const QString &shown, const QString &stored)
{
    return QStringLiteral("收据编号 %1 已被使用，本收据已保存为 %2。").arg(shown, stored);
}

QString ReceiptWindowModel::AdvanceFailedMessage(const QString &stored, const QString &error)
{
    return QStringLiteral("收据已保存为 %1，但收据编号起始数没有增加：\r%2").arg(stored, error);
}

bool ReceiptWindowModel::storeChange()
{
    // Only a receipt loaded by loadForChange can be changed; otherwise false is returned without
    // any message.
    if (!m_entry.editMode())
        return false;
    // The receipt that was loaded, whatever number the editor shows now.
    const QString number = m_entry.changingNumber();
    std::optional<ReceiptValues> values = CollectReceiptValues();
    if (!values)
        return false;
    // The collected values carry the editor's working number, so it is replaced to keep the loaded
    // receipt under its own number.
    values->receiptNO = number;
    try {
        m_store.change(number, *values, m_changingState);
    } catch (const AppError &error) {
        // Saving again would be refused again: what is stored now has to be
        // read first.
        const bool changedElsewhere = error.className() == QLatin1String("EReceiptChanged");
        reportWriteFailure(QStringLiteral("收据没有修改"), error,
                           changedElsewhere ? QStringLiteral("原收据保持其他电脑改后的样子，编辑区的内容仍在；"
                                                             "请在收据列表中重新读取该收据后再修改。")
                                            : QStringLiteral("原收据保持不变，编辑区的内容仍在，可以再次保存。"));
        return false;
    }
    m_lastStored = number;
    // Ended only after a successful store: a failed change leaves the editor still changing the
    // loaded receipt.
    m_entry.endChange();
    afterStore();
    return true;
}

std::optional<QString> ReceiptWindowModel::receiptToPrint(const QString &selected)
{
    // With nothing unsaved, or when the clerk answers No, the selected receipt prints as it is
    // stored.
    if (!m_entry.hasUnsavedInput() || !ADOHelper::AskConfirm(QStringLiteral("当前收据尚未保存，是否先保存再打印？")))
        return selected;
    // The editor's mode decides which store runs, and either one shows its own refusal or failure.
    const bool stored = m_entry.editMode() ? storeChange() : saveNew();
    if (!stored)
        return std::nullopt;
    // Set by the store that just succeeded; it can differ from the shown number when saveNew
    // renumbered the receipt.
    return m_lastStored;
}

void ReceiptWindowModel::afterStore()
{
    // The list is reloaded first, so it shows the stored receipt even if composing the next number
    // then fails.
    LoadReceiptList();
    // Emptied before the next number is composed, so that a numbering
    // setting that cannot be read never leaves the stored receipt in the
    // editor to be saved a second time.
    m_entry.reset();
    m_entry.composeNumber();
}

ReceiptListQuery ReceiptWindowModel::listQuery() const
{
    // The span is the current filter resolved against the application clock's today, plus the
    // current search. The number stays empty, so the whole span is listed.
    return {ReceiptRange::SpanFor(m_filter, AppContext::instance().clock().today()), m_search, QString()};
}

std::optional<ReceiptListRow> ReceiptWindowModel::findListed(const QString &number) const
{
    if (number.isEmpty())
        return std::nullopt;
    ReceiptListQuery query = listQuery();
    // Narrowed to one number within the same span and search, so a receipt outside the shown list
    // counts as not found.
    query.number = number;
    const QList<ReceiptListRow> rows = m_store.list(query);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<ReceiptListRow> ReceiptWindowModel::listedOrReport(const QString &number) const
{
    try {
        return findListed(number);
    } catch (const DatabaseError &error) {
        // A failed read is reported and treated as nothing found, so callers need only test for
        // nullopt.
        ADOHelper::ReportFailure(QStringLiteral("GetQuery"), error);
        return std::nullopt;
    }
}

QList<ReceiptListRow> ReceiptWindowModel::listRows() const
{
    return m_store.list(listQuery());
}

qint64 ReceiptWindowModel::listCount() const
{
    // Zero before the first load, and after a load that failed or was cancelled.
    return m_list ? m_list->count() : 0;
}

bool ReceiptWindowModel::loadForChange(const QString &number)
{
    if (!RequireAdministrator())
        return false;
    const std::optional<ReceiptListRow> listed = listedOrReport(number);
    if (!listed)
        return false;
    const ReceiptListRow row = *listed;
    // A voided receipt is refused before any state is read or any editor content is touched.
    if (row.isVoided()) {
        ADOHelper::ShowError(QStringLiteral("收据 %1 已作废，不能修改。").arg(row.receiptNO));
        return false;
    }
    // Read before the values: anything done to the receipt from here on
    // makes the change refused rather than undone.
    QString state;
    try {
        state = ReceiptJson::StoredState(row.receiptNO);
    } catch (const DatabaseError &error) {
        ADOHelper::ReportFailure(QStringLiteral("GetQuery"), error);
        return false;
    }
    const QDateTime moment = ReceiptListRow::ParseDateText(row.receiptDate);
    if (!moment.isValid())
        throw ConversionError(QStringLiteral("“%1”不是有效的日期时间。").arg(row.receiptDate));
    // The stored total is reformatted so the editor shows it the way FormatMoney writes amounts.
    const QString total = MyHelper::FormatMoney(MyHelper::ParseMoney(row.totalMoney));
    QList<StoredReceiptLine> lines;
    try {
        lines = m_store.lines(row.receiptNO);
    } catch (const DatabaseError &error) {
        ADOHelper::ReportFailure(QStringLiteral("GetQuery"), error);
        return false;
    }
    // A receipt with more lines than the editor has rows is refused before the editor is cleared,
    // so nothing is ever half loaded.
    if (lines.size() > ReceiptEntry::LineCount) {
        ADOHelper::ShowError(QStringLiteral("收据 %1 有 %2 行明细，超过了编辑区的 %3 行，不能在这里修改。")
                                 .arg(row.receiptNO)
                                 .arg(lines.size())
                                 .arg(ReceiptEntry::LineCount));
        return false;
    }
    // Ended first, so that the reset does not compose a number for a new
    // receipt that is not coming.
    m_entry.endChange();
    m_entry.reset();
    m_entry.setNumber(row.receiptNO);
    m_entry.setDate(moment.date());
    m_entry.setTime(moment.time());
    m_entry.setHeader(ReceiptEntry::Header::PayUnit, row.payUnit);
    m_entry.setHeader(ReceiptEntry::Header::PayType, row.payType);
    m_entry.setHeader(ReceiptEntry::Header::Accountant, row.accountant);
    m_entry.setHeader(ReceiptEntry::Header::Payee, row.payee);
    m_entry.setHeader(ReceiptEntry::Header::RemarkMain, row.remark);
    m_entry.setTotal(total);
    // Stored line i goes into editor row i + 1; rows past the stored lines stay as reset left
    // them.
    for (int i = 0; i < lines.size(); ++i) {
        const StoredReceiptLine &line = lines.at(i);
        const int r = i + 1;
        m_entry.setCell(r, ReceiptEntry::ColName, line.product);
        m_entry.setCell(r, ReceiptEntry::ColUnit, line.proUnit);
        m_entry.setCell(r, ReceiptEntry::ColQuantity, line.num);
        m_entry.setCell(r, ReceiptEntry::ColPrice, line.price);
        m_entry.setCell(r, ReceiptEntry::ColAmount, line.subTotal);
        m_entry.setCell(r, ReceiptEntry::ColRemark, line.remark);
    }
    // The change begins only after every value is in place. The state read earlier is kept for
    // storeChange to hand to the store.
    m_entry.beginChange(row.receiptNO);
    m_changingState = state;
    return true;
}

bool ReceiptWindowModel::voidSelected(const QString &number)
{
    if (!RequireAdministrator())
        return false;
    const std::optional<ReceiptListRow> listed = listedOrReport(number);
    if (!listed)
        return false;
    if (listed->isVoided()) {
        ADOHelper::ShowInfo(QStringLiteral("收据 %1 已经作废。").arg(number));
        return false;
    }
    // The receipt as the clerk decides on it; what another workstation does
    // to it while the reason is typed refuses the void.
    QString state;
    try {
        state = ReceiptJson::StoredState(listed->receiptNO);
    } catch (const DatabaseError &error) {
        ADOHelper::ReportFailure(QStringLiteral("GetQuery"), error);
        return false;
    }
    QString reason;
    // Each round offers the previous answer again, so a refused reason is edited rather than
    // retyped. Cancelling returns false without voiding.
    for (;;) {
        const std::optional<QString> given = AppContext::instance().presenter().askText(
            QStringLiteral("作废收据"), QStringLiteral("收据 %1 的作废原因：").arg(number), reason);
        if (!given)
            return false;
        reason = *given;
        const std::optional<QString> refusal = ReceiptStore::VoidReasonRefusal(reason);
        if (!refusal)
            break;
        ADOHelper::ShowError(*refusal);
    }
    try {
        // The state read before the question goes with the void, so a change made elsewhere while
        // the reason was typed refuses it.
        m_store.voidReceipt(number, reason, state);
    } catch (const AppError &error) {
        reportWriteFailure(QStringLiteral("收据没有作废"), error, QString());
        // The list is reloaded after a failed void too, so it shows the receipt as it stands now.
        LoadReceiptList();
        return false;
    }
    // A voided receipt cannot be changed: its change ends here.
    endChangeOfDeleted({number});
    LoadReceiptList();
    ADOHelper::ShowHint(QStringLiteral("收据 %1 已作废。").arg(number));
    return true;
}

bool ReceiptWindowModel::deleteSelected(const QString &number)
{
    if (!RequireAdministrator())
        return false;
    // A number outside the current list, or a failed read, stops the delete before the clerk is
    // asked.
    if (!listedOrReport(number))
        return false;
    if (!ADOHelper::AskDelete(QStringLiteral("收据 ") + number))
        return false;
    try {
        m_store.remove(number);
    } catch (const AppError &error) {
        reportWriteFailure(QStringLiteral("收据没有删除"), error, QString());
        return false;
    }
    endChangeOfDeleted({number});
    LoadReceiptList();
    return true;
}

bool ReceiptWindowModel::deleteAll()
{
    if (!RequireAdministrator())
        return false;
    if (!ADOHelper::AskDelete(QStringLiteral("全部收据")))
        return false;
    QStringList numbers;
    try {
        const std::optional<QList<ReceiptListRow>> rows = ADOHelper::ReadLong(
            QStringLiteral("正在读取收据列表…"), [store = m_store, query = listQuery()] { return store.list(query); });
        if (!rows)
            return false;
        numbers.reserve(rows->size());
        for (const ReceiptListRow &row : *rows)
            numbers.append(row.receiptNO);
    } catch (const ClosedDataSetError &) {
        return false; // reported already
    }
    try {
        // All numbers go to one removeAll call. If it fails, the message tells the clerk that
        // every receipt is unchanged.
        m_store.removeAll(numbers);
    } catch (const AppError &error) {
        reportWriteFailure(QStringLiteral("收据没有删除"), error, QStringLiteral("所有收据保持不变。"));
        return false;
    }
    endChangeOfDeleted(numbers);
    LoadReceiptList();
    return true;
}

void ReceiptWindowModel::endChangeOfDeleted(const QStringList &numbers)
{
    // The receipt being changed is gone: there is nothing left to change.
    // What the editor shows stays, and can still be stored as a new receipt,
    // under a number of its own: the gone receipt's is never given again.
    if (m_entry.editMode() && numbers.contains(m_entry.changingNumber())) {
        m_entry.endChange();
        m_entry.composeNumber();
    }
}

int ReceiptWindowModel::LoadReceiptList()
{
    std::optional<std::shared_ptr<PagedRows>> pages;
    try {
        // The definition is built before the read starts and captured by value, so the read itself
        // does not use the model.
        pages = ADOHelper::ReadLong(QStringLiteral("正在读取收据列表…"), [definition = ListDefinition(listQuery())] {
            return PagedRows::OpenFirstPage(definition);
        });
    } catch (const ClosedDataSetError &) {
        // Reported already.
    }
    // A list that failed or was cancelled shows nothing rather than rows
    // that do not match the range and search chosen.
    m_list = pages ? std::move(*pages) : nullptr;
    // Counted while the first page is shown; without windows at once, so
    // the list is whole when it is shown.
    ADOHelper::CountLater(m_list, [self = QPointer<ReceiptWindowModel>(this), list = std::weak_ptr<PagedRows>(m_list)] {
        // Emits only while the model still exists and the counted list is still the current one; a
        // reload in between silences the stale count.
        if (self && self->m_list == list.lock())
            Q_EMIT self->listCounted();
    });
    Q_EMIT listChanged();
    return int(listCount());
}

QString ReceiptWindowModel::listCaption() const
{
    return QStringLiteral("【收据列表】 总数: ") + ADOHelper::CountText(m_list);
}

PagedRows::Definition ReceiptWindowModel::ListDefinition(const ReceiptListQuery &query)
{
    PagedRows::Definition definition;
    definition.columns = ReceiptStore::ListColumns();
    definition.from = ReceiptStore::ListFrom(query);
    definition.countFrom = ReceiptStore::ListCountFrom(query);
    definition.rowKey = ReceiptStore::ListRowKey();
    definition.numberColumn = 0;
    const auto text = &PagedRows::TextSortKey;
    // There is one sort key per list column, in caption order. Column 0, the row number, has none.
    // Nullable date and money columns sort through coalesce, so empty values take a fixed place.
    definition.sortKeys = {QString(),
                           text(QStringLiteral("a.ReceiptNO")),
                           QStringLiteral("coalesce(a.ReceiptDate, '1900-01-01 00:00:00')"),
                           QStringLiteral("coalesce(a.TotalMoney, 0)"),
                           text(QStringLiteral("a.PayUnit")),
                           text(QStringLiteral("a.PayType")),
                           text(QStringLiteral("a.Accountant")),
                           text(QStringLiteral("a.Payee")),
                           text(QStringLiteral("a.Remark")),
                           QStringLiteral("Lower(coalesce(b.RealName, a.CreateUser, ''))"),
                           text(QStringLiteral("a.Status"))};
    definition.texts = [](const DataSet &rows, int r) {
        const ReceiptListRow row = ReceiptStore::ListRowAt(rows, r);
        QStringList texts;
        texts.reserve(ListColumnCount);
        for (int c = 0; c < ListColumnCount; ++c)
            texts.append(c == 0 ? QString() : ListCellText(row, 0, c));
        return texts;
    };
    return definition;
}

void ReceiptWindowModel::changeFilter(ReceiptRange::Filter filter)
{
    // Validated again, then the list is reloaded before the choice is written to the settings
    // file.
    m_filter = ReceiptRange::ValidFilter(filter);
    LoadReceiptList();
    IniHelper::WriteIniInteger(MainSection, FilterKey, m_filter);
}

bool ReceiptWindowModel::applySearch(const QString &text, const QString &minMoney, const QString &maxMoney)
{
    const ReceiptListSearch::Reading reading = ReceiptListSearch::Read(text, minMoney, maxMoney);
    // A refused search changes neither m_search nor the list.
    if (!reading.search) {
        ADOHelper::ShowHint(reading.refusal);
        return false;
    }
    m_search = *reading.search;
    LoadReceiptList();
    return true;
}

QStringList ReceiptWindowModel::ListCaptions()
{
    return {QStringLiteral("序号"),     QStringLiteral("收据单号"), QStringLiteral("收据日期"),
            QStringLiteral("总金额"),   QStringLiteral("付款单位"), QStringLiteral("付款方式"),
            QStringLiteral("会计"),     QStringLiteral("收款人"),   QStringLiteral("收据备注"),
            QStringLiteral("创建用户"), QStringLiteral("状态")};
}

QList<int> ReceiptWindowModel::ListWidths()
{
    // The number column is wider than the classic 110 pixels, so that a
    // number with prefix and date part shows whole.
    return {50, 140, 150, 90, 260, 90, 85, 85, 120, 80, 60};
}

QString ReceiptWindowModel::ListCellText(const ReceiptListRow &row, int listRow, int column)
{
    switch (column) {
    case 0:
        // Row numbers start at 1: list row 0 shows as 1.
        return QString::number(listRow + 1);
    case 1:
        return row.receiptNO;
    case 2:
        return row.receiptDate;
    case 3:
        return row.totalMoney;
    case 4:
        return row.payUnit;
    case 5:
        return row.payType;
    case 6:
        return row.accountant;
    case 7:
        return row.payee;
    case 8:
        return row.remark;
    case 9:
        return row.createUser;
    case StatusColumn:
        return row.status;
    default:
        return QString();
    }
}

void ReceiptWindowModel::reportWriteFailure(const QString &what, const std::exception &error,
                                            const QString &consequence)
{
    // The message is the action, then the error's text on the next line, and, when a consequence
    // is given, that consequence after a blank line.
    QString text = what + QStringLiteral("：\r") + messageOf(error);
    if (!consequence.isEmpty())
        text += QStringLiteral("\r\r") + consequence;
    ADOHelper::ShowError(text);
}
