#pragma once

class MapObjectBehaviour;

// Hands a new map object of one of the simple kinds (decorations, limited-life
// decorations, gift chests, hurdles) its catalogue record by its name id's
// category, as the object is made from its template. Kinds of other
// subsystems bind their own records.
class MapObjectCatalogueRecords {
public:
    // False when the category is not one of these kinds or the catalogue
    // has no record for the name id.
    static bool Bind(MapObjectBehaviour& created);
};
