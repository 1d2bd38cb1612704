// Program-wide mode flags passed to dialogs just before they are shown (-1 true, 0 false).
#pragma once

// True while the drink editor edits the displayed drink, false while it adds drinks.
inline int g_bEditDrink = 0;
// True while the glassware dialog serves the search by glass, false while it picks a glass.
inline int g_bSearchGlass = 0;
// Set when the editor stored a new ingredient; the ingredient dialog then reloads its list.
inline int g_bIngListChanged = 0;
