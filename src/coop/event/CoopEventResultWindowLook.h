#pragma once

class CoopEventResultWindowPrefabUI;

// The weekly results body's parts: its panel with the title, the close and
// paging buttons, two chapter bodies (a week's figures, the four weeks'
// totals) and the loading indicator.
class CoopEventResultWindowLook {
public:
    static void BuildBody(CoopEventResultWindowPrefabUI& body);
};
