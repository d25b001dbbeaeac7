-- The product picker finds contained text through an index of characters:
-- every distinct single character and every distinct pair of adjacent
-- characters of each product's lower(Code) and lower(Name). The grams are
-- cut by the server's own lower and substr, so a product that the
-- picker's "Lower(col) like Lower(?)" finds always holds the grams of the
-- typed text; that LIKE stays the final filter. (pg_trgm would serve no
-- text shorter than three characters, and under a locale that does not
-- count Chinese as letters it makes no trigrams of it at all.) The table is
-- derived from tb_Product alone: the triggers below keep it current, once
-- per statement, so a restore's COPY fills it in one go; backups leave it
-- out.
CREATE TABLE tb_ProductGram (
  Gram varchar(2) COLLATE "C" NOT NULL,
  ProductID integer NOT NULL
);
-- The grams of one product.
CREATE FUNCTION ProductGrams(code text, name text) RETURNS SETOF text LANGUAGE sql STABLE AS $$
  SELECT DISTINCT substr(t.s, p.i, w.n)
  FROM (VALUES (lower(code)), (lower(name))) AS t(s)
  CROSS JOIN generate_series(1, 2) AS w(n)
  CROSS JOIN LATERAL generate_series(1, char_length(t.s) - w.n + 1) AS p(i)
$$;
INSERT INTO tb_ProductGram (Gram, ProductID)
SELECT g.Gram, p.ID FROM tb_Product p CROSS JOIN LATERAL ProductGrams(p.Code, p.Name) AS g(Gram);
-- The keys are built once the products already there are in: in one go,
-- not row by row. The first serves "Gram = ? order by ProductID desc", the
-- second the triggers' deletes.
ALTER TABLE tb_ProductGram ADD CONSTRAINT pk_ProductGram PRIMARY KEY (Gram, ProductID);
CREATE INDEX ix_ProductGram_ProductID ON tb_ProductGram (ProductID);
ANALYZE tb_ProductGram;
-- After many products at once (an import, a restore) the statistics are
-- gathered at once: until autovacuum comes by, the planner would guess the
-- grams' frequencies and could join whole lists where it should follow one.
-- (Only the table's owner gathers them; another login gets a warning.)
CREATE FUNCTION ProductGramsInserted() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO tb_ProductGram (Gram, ProductID)
  SELECT g.Gram, a.ID FROM added a CROSS JOIN LATERAL ProductGrams(a.Code, a.Name) AS g(Gram);
  IF (SELECT count(*) FROM added) >= 10000 THEN
    ANALYZE tb_ProductGram;
  END IF;
  RETURN NULL;
END
$$;
-- Only the rows whose ID, code or name changed: a new price keeps its grams.
CREATE FUNCTION ProductGramsUpdated() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM tb_ProductGram WHERE ProductID IN (
    SELECT b.ID FROM old_rows b WHERE NOT EXISTS (
      SELECT 1 FROM new_rows a WHERE a.ID = b.ID
        AND a.Code IS NOT DISTINCT FROM b.Code AND a.Name IS NOT DISTINCT FROM b.Name));
  INSERT INTO tb_ProductGram (Gram, ProductID)
  SELECT g.Gram, a.ID FROM new_rows a CROSS JOIN LATERAL ProductGrams(a.Code, a.Name) AS g(Gram)
  WHERE NOT EXISTS (
    SELECT 1 FROM old_rows b WHERE b.ID = a.ID
      AND b.Code IS NOT DISTINCT FROM a.Code AND b.Name IS NOT DISTINCT FROM a.Name);
  RETURN NULL;
END
$$;
CREATE FUNCTION ProductGramsDeleted() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM tb_ProductGram WHERE ProductID IN (SELECT ID FROM removed);
  RETURN NULL;
END
$$;
CREATE FUNCTION ProductGramsTruncated() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  TRUNCATE TABLE tb_ProductGram;
  RETURN NULL;
END
$$;
CREATE TRIGGER tr_Product_GramsInsert AFTER INSERT ON tb_Product
  REFERENCING NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION ProductGramsInserted();
CREATE TRIGGER tr_Product_GramsUpdate AFTER UPDATE ON tb_Product
  REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION ProductGramsUpdated();
CREATE TRIGGER tr_Product_GramsDelete AFTER DELETE ON tb_Product
  REFERENCING OLD TABLE AS removed FOR EACH STATEMENT EXECUTE FUNCTION ProductGramsDeleted();
CREATE TRIGGER tr_Product_GramsTruncate AFTER TRUNCATE ON tb_Product
  FOR EACH STATEMENT EXECUTE FUNCTION ProductGramsTruncated();
