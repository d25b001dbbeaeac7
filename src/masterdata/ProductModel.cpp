/*
 * Holds the product window's input and selection and runs its actions. select copies a clicked row
 * into both the input and the record, and checkInput trims the input into the record. add, update
 * and remove write from the record through the ProductHelper functions, then reload the paged list
 * and empty the input. The list is a PagedRows opened on its first page, with its total counted
 * separately and announced by listCounted.
 */
#include "masterdata/ProductModel.h"

#include "core/AppError.h"
#include "masterdata/HintTexts.h"
#include "masterdata/MasterTables.h"
#include "masterdata/NameListHelper.h"
#include "masterdata/ProductHelper.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"
#include "storage/InputText.h"

#include <QPointer>

ProductModel::ProductModel(QObject *parent) : EditModel(parent)
{
}

QString ProductModel::countCaption() const
{
    return QStringLiteral("产品列表 （产品总数: ") + ADOHelper::CountText(m_list) + QStringLiteral(" ）");
}

qint64 ProductModel::listCount() const
{
    // Zero until the first successful reload sets m_list.
    return m_list ? m_list->count() : 0;
}

ProductList ProductModel::rows() const
{
    return MyHelper::LoadProductList();
}

std::optional<ProductRecord> ProductModel::StoredRecord(const QString &id)
{
    // A non-numeric ID such as "abc" gives nullopt without running a query.
    bool number = false;
    const qint64 key = id.toLongLong(&number);
    if (!number)
        return std::nullopt;
    const ProductList found(Database::Query(
        SqlText().line(QStringLiteral(" select * from tb_Product ")).line(QStringLiteral(" where ID = ? "), {key})));
    if (found.isEmpty())
        return std::nullopt;
    return found.record(0);
}

PagedRows::Definition ProductModel::ListDefinition()
{
    PagedRows::Definition definition;
    definition.columns = QStringLiteral(" ID, Code, Name, Unit, Price, Remark ");
    definition.from.line(QStringLiteral(" from tb_Product "));
    definition.rowKey = QStringLiteral("ID");
    // Column 0 is the running number, so sortKeys and texts both start with an entry for it before
    // the six product columns.
    definition.numberColumn = 0;
    const auto text = &PagedRows::TextSortKey;
    definition.sortKeys = {QString(),
                           QStringLiteral("ID"),
                           text(QStringLiteral("Code")),
                           text(QStringLiteral("Name")),
                           text(QStringLiteral("Unit")),
                           QStringLiteral("coalesce(Price, 0)"),
                           text(QStringLiteral("Remark"))};
    definition.texts = [](const DataSet &rows, int r) {
        QStringList texts{QString()};
        // rows.value(r, c) reads by position, so the order in columns above must match
        // ProductList::Column for the price to be formatted as a price.
        for (int c = 0; c < ProductList::ColumnCount; ++c)
            texts.append(ProductList::ShownText(ProductList::Column(c), rows.value(r, c)));
        return texts;
    };
    return definition;
}

void ProductModel::show()
{
    reload();
}

void ProductModel::reload()
{
    // A list that failed or was cancelled leaves the one shown as it was.
    std::optional<std::shared_ptr<PagedRows>> pages =
        ADOHelper::ReadLong(QStringLiteral("正在读取产品列表…"),
                            [definition = ListDefinition()] { return PagedRows::OpenFirstPage(definition); });
    if (!pages)
        return;
    m_list = std::move(*pages);
    // Counted while the first page is shown; without windows at once, so
    // the list is whole when it is shown.
    ADOHelper::CountLater(m_list, [self = QPointer<ProductModel>(this), list = std::weak_ptr<PagedRows>(m_list)] {
        // Emits only while the model lives and the list counted is still the one shown. After a
        // second reload, the first count's list no longer equals m_list, so its late result is
        // dropped.
        if (self && self->m_list == list.lock())
            Q_EMIT self->listCounted();
    });
    Q_EMIT listReloaded();
}

void ProductModel::select(const std::optional<ProductRecord> &row)
{
    if (!row)
        return;
    m_record = *row;
    // The record keeps the clicked ID for update and remove; the input gets the same values for
    // the fields to show.
    m_input = *row;
    m_updateEnabled = true;
    m_deleteEnabled = true;
    Q_EMIT changed();
}

bool ProductModel::checkInput()
{
    m_record.code = MyHelper::TrimBlanks(m_input.code);
    m_record.name = MyHelper::TrimBlanks(m_input.name);
    m_record.price = MyHelper::TrimBlanks(m_input.price);
    m_record.remark = MyHelper::TrimBlanks(m_input.remark);
    m_record.unit = m_input.unit; // kept as typed, blanks included
    if (m_record.name.isEmpty()) {
        showHint(HintTexts::FillInName());
        Q_EMIT focusRequested(QStringLiteral("edtName"));
        return false;
    }
    if (m_record.price.isEmpty()) {
        showHint(HintTexts::FillInPrice());
        Q_EMIT focusRequested(QStringLiteral("edtPrice"));
        return false;
    }
    return true;
}

void ProductModel::clearInput()
{
    m_input.code.clear();
    m_input.name.clear();
    m_input.price.clear();
    Q_EMIT changed();
}

void ProductModel::add()
{
    if (!checkInput())
        return;
    // Duplicate names are refused before the insert, checked with the trimmed name.
    if (MyHelper::NameExists(MasterTables::Product(), m_record.name)) {
        showHint(HintTexts::NameExists(m_record.name));
        return;
    }
    const ProductRecord &r = m_record;
    if (!MyHelper::InsertProduct(r.code, r.name, r.unit, r.price, r.remark)) {
        showHint(HintTexts::AddFailed());
        return;
    }
    showHint(HintTexts::AddSucceeded());
    // The list is read again before the fields are emptied, so the new product appears; the update
    // and delete states stay as they were.
    reload();
    clearInput();
}

void ProductModel::update()
{
    if (!checkInput())
        return;
    const ProductRecord &r = m_record;
    // r.id is the ID of the product clicked last; checkInput never changes it.
    if (!MyHelper::UpdateProduct(r.id, r.code, r.name, r.unit, r.price, r.remark)) {
        showHint(HintTexts::UpdateFailed());
        return;
    }
    showHint(HintTexts::UpdateSucceeded());
    afterChange();
}

void ProductModel::remove()
{
    // Named as the list shows the product of that ID: a refused check may
    // have left the typed name in the record.
    QString named = m_record.name;
    try {
        // StoredRecord gives nullopt for a product already gone, leaving the name from the record.
        if (const std::optional<ProductRecord> stored = StoredRecord(m_record.id))
            named = stored->name;
    } catch (const DatabaseError &) {
        // The delete that follows meets the same fault and reports it.
    }
    if (!ADOHelper::AskDelete(QStringLiteral("产品“%1”").arg(named)))
        return;
    if (!MyHelper::DeleteProduct(m_record.id)) {
        showHint(HintTexts::DeleteFailed());
        return;
    }
    showHint(HintTexts::DeleteSucceeded());
    afterChange();
}

void ProductModel::afterChange()
{
    reload();
    // clearInput below emits changed, which is what shows these disabled states.
    m_updateEnabled = false;
    m_deleteEnabled = false;
    clearInput();
}

void ProductModel::clean()
{
    clearInput();
}
