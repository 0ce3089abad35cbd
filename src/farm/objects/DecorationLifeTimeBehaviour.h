#pragma once

#include <string>
#include <vector>

// Decorations of limited life (map objects); only the list the id forms read
// exists until built.
class DecorationLifeTimeBehaviour {
public:
    // Server ids of the decorations with a limited life.
    static inline std::vector<std::string> nameIdList;

    static void ResetStaticParams() { nameIdList.clear(); }
};
