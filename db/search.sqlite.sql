-- Parts by any three or more letters of their code or name, for the
-- drop-downs that complete what is typed: a trigram index, kept by triggers
-- on every write to the parts, whoever writes them. Rows are found by their
-- code (a part's rowid may change when the file is vacuumed); a code of
-- fewer than three letters has no trigram and is found by reading the index.
-- Made with the schema, and added to a database made before it by
-- "torvel-setup search-index": every statement may run again, and the index
-- is filled anew from the parts.
CREATE VIRTUAL TABLE IF NOT EXISTS dbo.InventorySearch USING fts5(StockCode, InventoryName, tokenize = 'trigram');
CREATE TRIGGER IF NOT EXISTS dbo.InventorySearchInsert AFTER INSERT ON Inventory BEGIN INSERT INTO InventorySearch (StockCode, InventoryName) VALUES (new.StockCode, new.InventoryName); END;
CREATE TRIGGER IF NOT EXISTS dbo.InventorySearchDelete AFTER DELETE ON Inventory BEGIN DELETE FROM InventorySearch WHERE rowid IN (SELECT rowid FROM InventorySearch WHERE length(old.StockCode) >= 3 AND InventorySearch MATCH '{StockCode} : "' || replace(old.StockCode, '"', '""') || '"' UNION ALL SELECT rowid FROM InventorySearch WHERE length(old.StockCode) < 3) AND StockCode = old.StockCode; END;
CREATE TRIGGER IF NOT EXISTS dbo.InventorySearchUpdate AFTER UPDATE OF StockCode, InventoryName ON Inventory BEGIN DELETE FROM InventorySearch WHERE rowid IN (SELECT rowid FROM InventorySearch WHERE length(old.StockCode) >= 3 AND InventorySearch MATCH '{StockCode} : "' || replace(old.StockCode, '"', '""') || '"' UNION ALL SELECT rowid FROM InventorySearch WHERE length(old.StockCode) < 3) AND StockCode = old.StockCode; INSERT INTO InventorySearch (StockCode, InventoryName) VALUES (new.StockCode, new.InventoryName); END;
DELETE FROM dbo.InventorySearch;
INSERT INTO dbo.InventorySearch (StockCode, InventoryName) SELECT StockCode, InventoryName FROM dbo.Inventory;
