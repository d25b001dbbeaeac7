#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class PagedRows;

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

    // New search results; the first product becomes the selected one. The
    // products come as a list, or a page at a time from the database
    // (columns: running number, code, name, unit, price, remark).
    void fill(QList<ProductRow> rows);
    void fill(std::shared_ptr<PagedRows> pages);
    // The products found; a page is read when the product is not held.
    qint64 count() const;
    std::optional<ProductRow> rowAt(qint64 index) const;
    // Null when the products came as a list.
    std::shared_ptr<PagedRows> pages() const { return m_pages; }
    // The texts of a page's row as a product.
    static ProductRow FromTexts(const QStringList &texts);

    // -1 when the picker holds no product.
    qint64 selectedIndex() const { return m_selected; }
    void select(qint64 index);
    std::optional<ProductRow> selectedRow() const;

private:
    bool m_visible = false;
    QList<ProductRow> m_rows;
    std::shared_ptr<PagedRows> m_pages;
    qint64 m_selected = -1;
};
