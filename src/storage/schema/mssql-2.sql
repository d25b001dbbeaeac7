-- Receipts are voided rather than deleted and count their prints; every
-- action on receipts, accounts and print settings goes into a chained log.
ALTER TABLE tb_ReceiptMain ADD Status nvarchar(20) NOT NULL CONSTRAINT df_ReceiptMain_Status DEFAULT N'正常';
ALTER TABLE tb_ReceiptMain ADD VoidReason nvarchar(200);
ALTER TABLE tb_ReceiptMain ADD PrintCount int NOT NULL CONSTRAINT df_ReceiptMain_PrintCount DEFAULT 0;
CREATE TABLE tb_AuditLog (
  ID bigint IDENTITY(1,1) PRIMARY KEY,
  LogTime char(23) NOT NULL,
  UserName nvarchar(200),
  Workstation nvarchar(200),
  Action nvarchar(50) NOT NULL,
  ReceiptNO nvarchar(100),
  Detail nvarchar(max),
  PrevHash char(64) NOT NULL,
  Hash char(64) NOT NULL
);
CREATE INDEX ix_AuditLog_LogTime ON tb_AuditLog (LogTime);
CREATE INDEX ix_AuditLog_ReceiptNO ON tb_AuditLog (ReceiptNO);
