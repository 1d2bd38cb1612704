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
CREATE INDEX "Drinks.GlassType" ON Drinks (GlassType);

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
CREATE VIEW DrinkMainLiquor AS
SELECT d.ID AS DrinkID, d.Name AS Name, d.GlassType AS GlassType, d.Description AS Description,
       COALESCE(i.Ingredient, '(No Ingredients)') AS Ingredient
FROM Drinks d
LEFT JOIN (SELECT DrinkID, IngID, MIN(seq) FROM DrinkRel GROUP BY DrinkID) f ON f.DrinkID = d.ID
LEFT JOIN Ingredients i ON i.ID = f.IngID;
