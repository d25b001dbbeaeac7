#pragma once

#include <QList>
#include <QString>
#include <optional>

// One product as the picker lists it.
struct ProductRow {
    QString code;
    QString name;
    QString unit;
    QString price; // two-decimal amount text
    QString remark;
};

// The product picker of the receipt editor: the products of the last
// search, the selected one and whether the picker is shown.
class ProductPicker
{
public:
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    const QList<ProductRow> &rows() const { return m_rows; }
    // New search results; the first product becomes the selected one.
    void fill(QList<ProductRow> rows);

    // -1 when the picker holds no product.
    int selectedIndex() const { return m_selected; }
    void select(int index);
    std::optional<ProductRow> selectedRow() const;

private:
    bool m_visible = false;
    QList<ProductRow> m_rows;
    int m_selected = -1;
};
