-- Parts by any three or more letters of their code or name, for the
-- drop-downs that complete what is typed (ILIKE '%...%'): trigram indexes.
-- A server that does not offer pg_trgm, or a role that may not add it, gets
-- no index; completion then reads the table. Made with the schema, and added
-- to a database made before it by "torvel-setup search-index": every
-- statement may run again.
DO $$ BEGIN CREATE EXTENSION IF NOT EXISTS pg_trgm; EXCEPTION WHEN OTHERS THEN RAISE NOTICE 'pg_trgm is not available: %', SQLERRM; END $$;
DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN EXECUTE 'CREATE INDEX IF NOT EXISTS IX_Inventory_StockCode_Trigram ON dbo.Inventory USING gin (StockCode gin_trgm_ops)'; EXECUTE 'CREATE INDEX IF NOT EXISTS IX_Inventory_InventoryName_Trigram ON dbo.Inventory USING gin (InventoryName gin_trgm_ops)'; END IF; END $$;
