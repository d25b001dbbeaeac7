-- Receipts are voided rather than deleted and count their prints; every
-- action on receipts, accounts and print settings goes into a chained log.
ALTER TABLE tb_ReceiptMain ADD COLUMN Status TEXT NOT NULL DEFAULT '正常';
ALTER TABLE tb_ReceiptMain ADD COLUMN VoidReason TEXT;
ALTER TABLE tb_ReceiptMain ADD COLUMN PrintCount INTEGER NOT NULL DEFAULT 0;
CREATE TABLE tb_AuditLog (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  LogTime TEXT NOT NULL,
  UserName TEXT COLLATE NOCASE,
  Workstation TEXT COLLATE NOCASE,
  Action TEXT NOT NULL,
  ReceiptNO TEXT COLLATE NOCASE,
  Detail TEXT,
  PrevHash TEXT NOT NULL,
  Hash TEXT NOT NULL
);
CREATE INDEX ix_AuditLog_LogTime ON tb_AuditLog (LogTime);
CREATE INDEX ix_AuditLog_ReceiptNO ON tb_AuditLog (ReceiptNO);
