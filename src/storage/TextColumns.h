#pragma once

#include <initializer_list>

// Widths of the text columns a clerk types into, in characters, as the
// server scripts create them. The windows limit their fields to these, so a
// text that SQLite would keep whole is never refused by a server, and every
// database of the office holds the same.
//
// A field's length counts UTF-16 units, which is never less than what
// PostgreSQL (code points) or SQL Server's nvarchar (UTF-16 units) count.
struct TextColumn {
    const char *table;
    const char *column;
    int width;
};

namespace TextColumns {

// The name lists (交款单位, 付款方式, 会计, 收款人, 产品单位, 备注) and the
// receipt fields they feed.
inline constexpr TextColumn ListName{"tb_PayUnit", "Name", 1000};
inline constexpr TextColumn PayUnit{"tb_ReceiptMain", "PayUnit", 1000};
inline constexpr TextColumn ReceiptRemark{"tb_ReceiptMain", "Remark", 4000};

inline constexpr TextColumn ProductCode{"tb_Product", "Code", 200};
inline constexpr TextColumn ProductName{"tb_Product", "Name", 800};
inline constexpr TextColumn ProductUnit{"tb_Product", "Unit", 1000};
inline constexpr TextColumn ProductRemark{"tb_Product", "Remark", 1000};

inline constexpr TextColumn LineProduct{"tb_ReceiptDetail", "Product", 800};
inline constexpr TextColumn LineUnit{"tb_ReceiptDetail", "ProUnit", 1000};
inline constexpr TextColumn LineRemark{"tb_ReceiptDetail", "Remark", 4000};

inline constexpr TextColumn UserName{"tb_User", "UserName", 200};
inline constexpr TextColumn RealName{"tb_User", "RealName", 200};

inline constexpr TextColumn Logo{"tb_PrintSetting", "Logo", 1000};
inline constexpr TextColumn ReceiptTitle{"tb_PrintSetting", "ReceiptTitle", 1000};
inline constexpr TextColumn RightRemark{"tb_PrintSetting", "RightRemark", 1000};
inline constexpr TextColumn BottomRemark{"tb_PrintSetting", "BottomRemark", 4000};

inline constexpr TextColumn ReceiptNO{"tb_ReceiptMain", "ReceiptNO", 100};

inline constexpr std::initializer_list<TextColumn> All = {
    ListName,   PayUnit,  ReceiptRemark, ProductCode, ProductName,  ProductUnit, ProductRemark, LineProduct, LineUnit,
    LineRemark, UserName, RealName,      Logo,        ReceiptTitle, RightRemark, BottomRemark,  ReceiptNO,
};

} // namespace TextColumns
