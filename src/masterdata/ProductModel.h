#pragma once

#include "masterdata/EditModel.h"
#include "masterdata/ProductList.h"
#include "masterdata/ProductRecord.h"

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

    const ProductList &rows() const { return m_rows; }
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
    ProductList m_rows;
    bool m_updateEnabled = false;
    bool m_deleteEnabled = false;
};
