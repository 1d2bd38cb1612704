-- The stored queries of the drink database, one block per query, each opened by a line
-- "-- query: Name". Parameters are named (:DrinkName); WildMatch is the engine's wildcard match.
--
-- Orders: drinks by name without regard to case (ties by ID, so the order is stable). The
-- liquor layouts order by the main liquor without regard to case and then by its exact text,
-- so that rows whose keys are equal to the letter always stand together.
-- A drink name given as a parameter finds the drink of that exact name, else the first of the
-- names that differ from it only in letter case: one drink, never the lines of two. Both are
-- lookups in the name index, which holds a name's twins in ID order, so no run needs a sort.
--
-- Speed on large collections: the searches that test every drink's recipe read Drinks NOT
-- INDEXED, since a scan of the table and a sort of the hits beat reading every row in name
-- order through the index, one lookup each. The liquor layouts read MainLiquors in index order
-- and take their drinks from a subquery on Drinks. Ingredient searches match the few
-- ingredients first, not the ingredient of every line. The name search by name narrows its scan
-- of the name index to the range that WildMatchFrom and WildMatchBefore give for the pattern.

-- query: ShowAllName
SELECT Name FROM Drinks ORDER BY Name COLLATE NOCASE, ID

-- query: ShowAllPL
SELECT Ingredient, Name FROM DrinkMainLiquor
ORDER BY Ingredient COLLATE NOCASE, Ingredient, Name COLLATE NOCASE, DrinkID

-- query: ShowAllGlass
SELECT GlassType, Name FROM Drinks ORDER BY GlassType, Name COLLATE NOCASE, ID

-- query: DrinkLookup
SELECT d.Name AS Name, d.GlassType AS GlassType, d.Description AS Description,
       i.Ingredient AS Ingredient, r.amount AS amount, r.measure AS measure, r.IngID AS ID
FROM Drinks d
JOIN DrinkRel r ON r.DrinkID = d.ID
LEFT JOIN Ingredients i ON i.ID = r.IngID
WHERE d.ID = COALESCE(
    (SELECT ID FROM Drinks WHERE Name = :DrinkName COLLATE NOCASE AND Name = :DrinkName
     ORDER BY ID LIMIT 1),
    (SELECT ID FROM Drinks WHERE Name = :DrinkName COLLATE NOCASE ORDER BY ID LIMIT 1))
ORDER BY r.seq, r.rowid

-- query: GetDrinkID
SELECT ID FROM Drinks WHERE Name = :sName COLLATE NOCASE ORDER BY Name <> :sName, ID

-- query: DeleteDrinkRel
DELETE FROM DrinkRel WHERE DrinkID = :lID

-- query: DeleteDrink
DELETE FROM Drinks WHERE ID = :lID

-- query: GetMaxDrinkID
SELECT MAX(ID) AS MaxID FROM Drinks

-- query: GetMaxIngID
SELECT MAX(ID) AS MaxID FROM Ingredients

-- query: GetIngList
SELECT Ingredient, ID FROM Ingredients ORDER BY Ingredient COLLATE NOCASE, ID

-- query: NameSearchByName
SELECT Name FROM Drinks
WHERE Name COLLATE NOCASE >= WildMatchFrom(:aName)
  AND Name COLLATE NOCASE < WildMatchBefore(:aName) AND WildMatch(Name, :aName)
ORDER BY Name COLLATE NOCASE, ID

-- query: NameSearchByPL
SELECT Ingredient, Name FROM DrinkMainLiquor WHERE WildMatch(Name, :aName)
ORDER BY Ingredient COLLATE NOCASE, Ingredient, Name COLLATE NOCASE, DrinkID

-- query: NameSearchByGlass
SELECT GlassType, Name FROM Drinks WHERE WildMatch(Name, :aName)
ORDER BY GlassType, Name COLLATE NOCASE, ID

-- query: IngSearchByName
SELECT Name FROM Drinks
WHERE ID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN
             (SELECT ID FROM Ingredients WHERE WildMatch(Ingredient, :sName)))
ORDER BY Name COLLATE NOCASE, ID

-- query: IngSearchByPL
SELECT Ingredient, Name FROM DrinkMainLiquor
WHERE DrinkID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN
                  (SELECT ID FROM Ingredients WHERE WildMatch(Ingredient, :sName)))
ORDER BY Ingredient COLLATE NOCASE, Ingredient, Name COLLATE NOCASE, DrinkID

-- query: IngSearchByGlass
SELECT GlassType, Name FROM Drinks
WHERE ID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN
             (SELECT ID FROM Ingredients WHERE WildMatch(Ingredient, :sName)))
ORDER BY GlassType, Name COLLATE NOCASE, ID

-- query: DescSearchByName
SELECT Name FROM Drinks NOT INDEXED WHERE WildMatch(Description, :sName)
ORDER BY Name COLLATE NOCASE, ID

-- query: DescSearchByPL
SELECT Ingredient, Name FROM DrinkMainLiquor
WHERE DrinkID IN (SELECT ID FROM Drinks NOT INDEXED WHERE WildMatch(Description, :sName))
ORDER BY Ingredient COLLATE NOCASE, Ingredient, Name COLLATE NOCASE, DrinkID

-- query: DescSearchByGlass
SELECT GlassType, Name FROM Drinks NOT INDEXED WHERE WildMatch(Description, :sName)
ORDER BY GlassType, Name COLLATE NOCASE, ID

-- query: AllSearchByName
SELECT Name FROM Drinks NOT INDEXED
WHERE WildMatch(Name, :sName) OR WildMatch(Description, :sName)
   OR ID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN
             (SELECT ID FROM Ingredients WHERE WildMatch(Ingredient, :sName)))
ORDER BY Name COLLATE NOCASE, ID

-- query: AllSearchByPL
SELECT Ingredient, Name FROM DrinkMainLiquor
WHERE DrinkID IN (SELECT ID FROM Drinks NOT INDEXED
                  WHERE WildMatch(Name, :sName) OR WildMatch(Description, :sName)
                     OR ID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN
                               (SELECT ID FROM Ingredients WHERE WildMatch(Ingredient, :sName))))
ORDER BY Ingredient COLLATE NOCASE, Ingredient, Name COLLATE NOCASE, DrinkID

-- query: AllSearchByGlass
SELECT GlassType, Name FROM Drinks NOT INDEXED
WHERE WildMatch(Name, :sName) OR WildMatch(Description, :sName)
   OR ID IN (SELECT DrinkID FROM DrinkRel WHERE IngID IN
             (SELECT ID FROM Ingredients WHERE WildMatch(Ingredient, :sName)))
ORDER BY GlassType, Name COLLATE NOCASE, ID

-- query: GlassSearchByName
SELECT Name FROM Drinks WHERE GlassType = :nGlass ORDER BY Name COLLATE NOCASE, ID

-- query: GlassSearchByPL
SELECT Ingredient, Name FROM DrinkMainLiquor
WHERE DrinkID IN (SELECT ID FROM Drinks WHERE GlassType = :nGlass)
ORDER BY Ingredient COLLATE NOCASE, Ingredient, Name COLLATE NOCASE, DrinkID

-- query: GlassSearchByGlass
SELECT GlassType, Name FROM Drinks WHERE GlassType = :nGlass
ORDER BY GlassType, Name COLLATE NOCASE, ID

-- query: IngLookup
SELECT r.IngID AS ID FROM DrinkRel r
WHERE r.DrinkID = COALESCE(
    (SELECT ID FROM Drinks WHERE Name = :DrinkName COLLATE NOCASE AND Name = :DrinkName
     ORDER BY ID LIMIT 1),
    (SELECT ID FROM Drinks WHERE Name = :DrinkName COLLATE NOCASE ORDER BY ID LIMIT 1))

-- query: GetIngAndAmount
SELECT r.IngID AS IngID, i.Ingredient AS Ingredient, r.measure AS measure
FROM DrinkRel r JOIN Ingredients i ON i.ID = r.IngID
WHERE r.DrinkID = COALESCE(
    (SELECT ID FROM Drinks WHERE Name = :sName COLLATE NOCASE AND Name = :sName
     ORDER BY ID LIMIT 1),
    (SELECT ID FROM Drinks WHERE Name = :sName COLLATE NOCASE ORDER BY ID LIMIT 1))
ORDER BY r.seq
