#include "masterdata/ProductModel.h"

#include "masterdata/HintTexts.h"
#include "masterdata/MasterTables.h"
#include "masterdata/NameListHelper.h"
#include "masterdata/ProductHelper.h"
#include "storage/ADOHelper.h"
#include "storage/InputText.h"

ProductModel::ProductModel(QObject *parent) : EditModel(parent)
{
}

QString ProductModel::countCaption() const
{
    return QStringLiteral("产品列表 （产品总数: ") + QString::number(m_rows.size()) + QStringLiteral(" ）");
}

void ProductModel::show()
{
    reload();
}

void ProductModel::reload()
{
    // A list that failed or was cancelled leaves the one shown as it was.
    std::optional<ProductList> rows =
        ADOHelper::ReadLong(QStringLiteral("正在读取产品列表…"), [] { return MyHelper::LoadProductList(); });
    if (!rows)
        return;
    m_rows = std::move(*rows);
    Q_EMIT listReloaded();
}

void ProductModel::select(const std::optional<ProductRecord> &row)
{
    if (!row)
        return;
    m_record = *row;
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
    reload();
    clearInput();
}

void ProductModel::update()
{
    if (!checkInput())
        return;
    const ProductRecord &r = m_record;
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
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.text(i, ProductList::Id) == m_record.id)
            named = m_rows.text(i, ProductList::Name);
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
    m_updateEnabled = false;
    m_deleteEnabled = false;
    clearInput();
}

void ProductModel::clean()
{
    clearInput();
}
