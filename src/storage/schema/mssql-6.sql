-- The operation log only grows: a row is never changed or removed. Lifting
-- the trigger (and emptying the table) takes ALTER on it, which the
-- workstations' login need not have (README: the rights a workstation
-- needs); a restore lifts it inside its own transaction.
CREATE TRIGGER tr_AuditLog_AppendOnly ON tb_AuditLog INSTEAD OF UPDATE, DELETE AS
BEGIN
  THROW 50001, N'操作日志只能追加，不能修改或删除。', 1;
END;
