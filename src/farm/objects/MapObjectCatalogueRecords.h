#pragma once

class MapObjectBehaviour;

// Hands a new map object its catalogue record by its name id's category, as
// the object is made from its template: productions, trees, animals, rare
// animals, decorations, limited-life decorations, gift chests and hurdles.
// Fences, animal houses and automatic buildings are bound beside it; a
// storage building reads its record when it takes its map record.
class MapObjectCatalogueRecords {
public:
    // False when the category is not one of these kinds or the catalogue
    // has no record for the name id.
    static bool Bind(MapObjectBehaviour& created);
};
