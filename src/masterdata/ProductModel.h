#pragma once

#include "masterdata/EditModel.h"
#include "masterdata/ProductList.h"
#include "masterdata/ProductRecord.h"
#include "storage/PagedRows.h"

#include <memory>
#include <optional>

// The state and rules of the product window: the five input fields, the
// product clicked last, the list as last loaded and the states of "修改" and
// "删除". The unit and remark drop-downs are filled by the window
// (BindNameList); the model only holds the texts they show.
class ProductModel : public EditModel
{
    Q_OBJECT
public:
    explicit ProductModel(QObject *parent = nullptr);

    // The input fields as the user left them (id unused).
    const ProductRecord &input() const { return m_input; }
    void setCodeText(const QString &text) { m_input.code = text; }
    void setNameText(const QString &text) { m_input.name = text; }
    void setPriceText(const QString &text) { m_input.price = text; }
    void setUnitText(const QString &text) { m_input.unit = text; }
    void setRemarkText(const QString &text) { m_input.remark = text; }

    // The product clicked last, then the values of the last check.
    const ProductRecord &record() const { return m_record; }

    // The list a page at a time, as the grid shows it: running number, then
    // the columns of ProductList. Null until the first read.
    std::shared_ptr<PagedRows> listPages() const { return m_list; }
    qint64 listCount() const;
    // Every product read anew in one go (checks; the window reads pages).
    ProductList rows() const;
    // The product of that ID as stored now; nullopt when it is gone.
    static std::optional<ProductRecord> StoredRecord(const QString &id);
    static PagedRows::Definition ListDefinition();
    // "产品列表 （产品总数: " + count + " ）".
    QString countCaption() const;

    bool updateEnabled() const { return m_updateEnabled; }
    bool deleteEnabled() const { return m_deleteEnabled; }

    void show();
    // Reads the list; throws ClosedDataSetError when it cannot, leaving the
    // rows as they were.
    void reload();

    // A click in the list; nullopt (caption row, empty list) changes nothing.
    // The window then shows unit and remark through SetComboBoxItemIndex.
    void select(const std::optional<ProductRecord> &row);

    void add();
    void update();
    // Asks first (No preselected); deletes only on Yes.
    void remove();
    void clean();

    // Name first, then price: true when both are filled in; otherwise the
    // hint says which is missing and the focus goes to its field.
    bool checkInput();
    // Empties code, name and price; unit and remark keep their choice.
    void clearInput();

private:
    void afterChange();

    ProductRecord m_input;
    ProductRecord m_record;
    std::shared_ptr<PagedRows> m_list;
    bool m_updateEnabled = false;
    bool m_deleteEnabled = false;
};
