-- The product picker finds contained text through an index of characters:
-- every distinct single character and every distinct pair of adjacent
-- characters of each product's Lower(Code) and Lower(Name). The grams are
-- cut by the database's own Lower and substr, so a product that the
-- picker's "Lower(col) like Lower(?)" finds always holds the grams of the
-- typed text; that LIKE stays the final filter. The table is derived from
-- tb_Product alone: the triggers below keep it current, backups leave it
-- out, and a restore refills it through the same triggers.
--
-- Positions 1..n for cutting; SQLite's triggers cannot use WITH. The
-- triggers add positions when a text is longer than the table reaches.
CREATE TABLE tb_GramPosition (N INTEGER PRIMARY KEY);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO tb_GramPosition (N) SELECT i FROM n;
CREATE TABLE tb_ProductGram (
  Gram TEXT NOT NULL,
  ProductID INTEGER NOT NULL,
  PRIMARY KEY (Gram, ProductID)
) WITHOUT ROWID;
-- The grams of every product, a gram that recurs in a text as often as it
-- does (the key keeps one); a condition on ProductID reaches the product's
-- own row, so the triggers read one product through it.
CREATE VIEW v_ProductGram AS
SELECT substr(t.Text, p.N, w.N) AS Gram, t.ID AS ProductID
FROM (SELECT ID, Lower(Code) AS Text FROM tb_Product UNION ALL SELECT ID, Lower(Name) FROM tb_Product) t
JOIN tb_GramPosition w ON w.N <= 2
JOIN tb_GramPosition p ON p.N <= length(t.Text) - w.N + 1;
-- Positions for the longest text already there (the windows keep codes to
-- 200 and names to 800 characters, but a file may hold longer ones).
INSERT INTO tb_GramPosition (N)
SELECT hi.N * 1000 + lo.N FROM tb_GramPosition hi JOIN tb_GramPosition lo ON lo.N <= 1000
WHERE hi.N <= (SELECT max(max(length(coalesce(Code, ''))), max(length(coalesce(Name, '')))) FROM tb_Product) / 1000;
-- In key order, so that the table is written from front to back; the
-- index for the triggers' deletes is built after it in one go.
INSERT OR IGNORE INTO tb_ProductGram (Gram, ProductID)
SELECT Gram, ProductID FROM v_ProductGram ORDER BY Gram, ProductID;
CREATE INDEX ix_ProductGram_ProductID ON tb_ProductGram (ProductID);
CREATE TRIGGER tr_Product_GramsInsert AFTER INSERT ON tb_Product
BEGIN
  INSERT INTO tb_GramPosition (N)
  SELECT hi.N * 1000 + lo.N FROM tb_GramPosition hi JOIN tb_GramPosition lo ON lo.N <= 1000
  WHERE hi.N <= max(length(coalesce(new.Code, '')), length(coalesce(new.Name, ''))) / 1000
    AND hi.N * 1000 + lo.N > (SELECT max(N) FROM tb_GramPosition);
  INSERT OR IGNORE INTO tb_ProductGram (Gram, ProductID)
  SELECT DISTINCT Gram, ProductID FROM v_ProductGram WHERE ProductID = new.ID;
END;
CREATE TRIGGER tr_Product_GramsUpdate AFTER UPDATE OF ID, Code, Name ON tb_Product
BEGIN
  INSERT INTO tb_GramPosition (N)
  SELECT hi.N * 1000 + lo.N FROM tb_GramPosition hi JOIN tb_GramPosition lo ON lo.N <= 1000
  WHERE hi.N <= max(length(coalesce(new.Code, '')), length(coalesce(new.Name, ''))) / 1000
    AND hi.N * 1000 + lo.N > (SELECT max(N) FROM tb_GramPosition);
  DELETE FROM tb_ProductGram WHERE ProductID = old.ID;
  INSERT OR IGNORE INTO tb_ProductGram (Gram, ProductID)
  SELECT DISTINCT Gram, ProductID FROM v_ProductGram WHERE ProductID = new.ID;
END;
CREATE TRIGGER tr_Product_GramsDelete AFTER DELETE ON tb_Product
BEGIN
  DELETE FROM tb_ProductGram WHERE ProductID = old.ID;
END;
