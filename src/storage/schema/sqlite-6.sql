-- The operation log only grows: a row is never changed or removed. In a
-- file every clerk's account may write this stops a mistake, not a
-- determined editor; the chain's anchors outside the file catch that. A
-- restore lifts the triggers inside its own transaction and puts them back
-- before the commit.
CREATE TRIGGER tr_AuditLog_NoUpdate BEFORE UPDATE ON tb_AuditLog
BEGIN
  SELECT RAISE(ABORT, '操作日志只能追加，不能修改或删除。');
END;
CREATE TRIGGER tr_AuditLog_NoDelete BEFORE DELETE ON tb_AuditLog
BEGIN
  SELECT RAISE(ABORT, '操作日志只能追加，不能修改或删除。');
END;
