-- The operation log only grows: a row is never changed or removed, nor the
-- table emptied. Lifting the triggers takes the table's owner; the
-- workstations' login need not be it (README: the rights a workstation
-- needs), only a restore, which lifts them inside its own transaction.
CREATE FUNCTION AuditLogAppendOnly() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION '操作日志只能追加，不能修改或删除。';
END
$$;
CREATE TRIGGER tr_AuditLog_AppendOnly BEFORE UPDATE OR DELETE ON tb_AuditLog
  FOR EACH ROW EXECUTE FUNCTION AuditLogAppendOnly();
CREATE TRIGGER tr_AuditLog_NoTruncate BEFORE TRUNCATE ON tb_AuditLog
  FOR EACH STATEMENT EXECUTE FUNCTION AuditLogAppendOnly();
