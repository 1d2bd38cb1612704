-- The drink database: tables, indexes and the format version.
-- Index names carry their table ("Drinks.Name") because SQLite keeps one name space for all
-- indexes; the program asks for them by the part after the dot. A table's "PrimaryKey" is its
-- INTEGER PRIMARY KEY. Text indexes compare without regard to case (NOCASE), so that seeks and
-- lookups by name find "gin fizz" as "Gin Fizz".

CREATE TABLE DatabaseInfo (
    Property TEXT PRIMARY KEY,
    Value TEXT
);
INSERT INTO DatabaseInfo (Property, Value) VALUES ('Version', '3.0');

CREATE TABLE StoredQueries (
    Name TEXT PRIMARY KEY COLLATE NOCASE,
    SQL TEXT NOT NULL
);

CREATE TABLE Drinks (
    ID INTEGER PRIMARY KEY,
    Name TEXT,
    Description TEXT,
    GlassType INTEGER
);
CREATE INDEX "Drinks.Name" ON Drinks (Name COLLATE NOCASE);
-- Holds the glass layouts' order, so that they read it from here without a sort.
CREATE INDEX "Drinks.GlassType" ON Drinks (GlassType, Name COLLATE NOCASE);

CREATE TABLE Ingredients (
    ID INTEGER PRIMARY KEY,
    Ingredient TEXT
);
CREATE INDEX "Ingredients.Ingredient" ON Ingredients (Ingredient COLLATE NOCASE);

CREATE TABLE DrinkRel (
    DrinkID INTEGER NOT NULL,
    IngID INTEGER NOT NULL,
    seq INTEGER NOT NULL,
    amount TEXT,
    measure REAL
);
-- Covers the lines of a drink in recipe order, and the first line of each drink.
CREATE INDEX "DrinkRel.DrinkID" ON DrinkRel (DrinkID, seq, IngID);
CREATE INDEX "DrinkRel.IngID" ON DrinkRel (IngID);

-- A drink's main liquor is the ingredient of its first line in recipe order (lowest seq);
-- a drink stored without lines is listed under "(No Ingredients)", so that the grouped
-- layouts still show every drink once.
CREATE VIEW MainLiquorOf AS
SELECT d.ID AS DrinkID,
       COALESCE((SELECT i.Ingredient FROM DrinkRel r LEFT JOIN Ingredients i ON i.ID = r.IngID
                 WHERE r.DrinkID = d.ID ORDER BY r.seq, r.rowid LIMIT 1),
                '(No Ingredients)') AS Ingredient,
       d.Name AS Name
FROM Drinks d;

-- Triggers keep MainLiquorOf's row of every drink here (the same columns), so that the liquor
-- layouts read their order from an index instead of finding every drink's first line and
-- sorting all drinks on each fill. The index ends in the rowid, the DrinkID: the liquor
-- layouts' order to the last key.
CREATE TABLE MainLiquors (
    DrinkID INTEGER PRIMARY KEY,
    Ingredient TEXT NOT NULL,
    Name TEXT
);
CREATE INDEX "MainLiquors.Order" ON MainLiquors (Ingredient COLLATE NOCASE, Ingredient,
                                                 Name COLLATE NOCASE);

-- Each trigger works out again the rows of the drinks that its change can touch. A new line
-- after a line of lower seq is not its drink's first and changes nothing.
CREATE TRIGGER "MainLiquors.DrinkAdded" AFTER INSERT ON Drinks
BEGIN
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf WHERE DrinkID = NEW.ID;
END;
CREATE TRIGGER "MainLiquors.DrinkChanged" AFTER UPDATE ON Drinks
BEGIN
    DELETE FROM MainLiquors WHERE DrinkID = OLD.ID;
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf WHERE DrinkID = NEW.ID;
END;
CREATE TRIGGER "MainLiquors.DrinkDeleted" AFTER DELETE ON Drinks
BEGIN
    DELETE FROM MainLiquors WHERE DrinkID = OLD.ID;
END;
CREATE TRIGGER "MainLiquors.LineAdded" AFTER INSERT ON DrinkRel
WHEN NOT EXISTS (SELECT 1 FROM DrinkRel WHERE DrinkID = NEW.DrinkID AND seq < NEW.seq)
BEGIN
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf WHERE DrinkID = NEW.DrinkID;
END;
CREATE TRIGGER "MainLiquors.LineChanged" AFTER UPDATE ON DrinkRel
BEGIN
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf WHERE DrinkID = OLD.DrinkID;
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf WHERE DrinkID = NEW.DrinkID;
END;
CREATE TRIGGER "MainLiquors.LineDeleted" AFTER DELETE ON DrinkRel
BEGIN
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf WHERE DrinkID = OLD.DrinkID;
END;
CREATE TRIGGER "MainLiquors.IngredientAdded" AFTER INSERT ON Ingredients
BEGIN
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf
    WHERE DrinkID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN (NEW.ID));
END;
CREATE TRIGGER "MainLiquors.IngredientChanged" AFTER UPDATE ON Ingredients
BEGIN
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf
    WHERE DrinkID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN (OLD.ID, NEW.ID));
END;
CREATE TRIGGER "MainLiquors.IngredientDeleted" AFTER DELETE ON Ingredients
BEGIN
    INSERT OR REPLACE INTO MainLiquors SELECT * FROM MainLiquorOf
    WHERE DrinkID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN (OLD.ID));
END;

-- The liquor layouts' rows, with the columns the searches filter on.
CREATE VIEW DrinkMainLiquor AS
SELECT m.DrinkID AS DrinkID, m.Name AS Name, d.GlassType AS GlassType,
       d.Description AS Description, m.Ingredient AS Ingredient
FROM MainLiquors m
LEFT JOIN Drinks d ON d.ID = m.DrinkID;
