-- The statistics read only indexes. The sales statistics join each receipt
-- to its lines and sum them: the lines' index carries the grouped and summed
-- columns, so no line is fetched from the table. The receipts' date index
-- carries the status, the amount and the number, so a date range is counted,
-- summed and joined to its lines from the index alone. Each replaces an
-- index on its key alone.
CREATE INDEX ix_ReceiptDetail_Sales ON tb_ReceiptDetail (ReceiptNO) INCLUDE (Product, ProUnit, Price, Num, SubTotal);
DROP INDEX ix_ReceiptDetail_ReceiptNO ON tb_ReceiptDetail;
CREATE INDEX ix_ReceiptMain_DateStatus ON tb_ReceiptMain (ReceiptDate) INCLUDE (Status, TotalMoney, ReceiptNO);
DROP INDEX ix_ReceiptMain_ReceiptDate ON tb_ReceiptMain;
