-- The print settings choose the form of the amount in words that receipts
-- print: every place written ('逐位', as before) or the standard form ('标准').
ALTER TABLE tb_PrintSetting ADD COLUMN AmountWords TEXT NOT NULL DEFAULT '逐位';
