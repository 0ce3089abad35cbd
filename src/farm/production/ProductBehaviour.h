#pragma once

// A product (recipe run) of a production building. So far only its catalogue
// record exists (ProductBehaviourInfo.h); the production subsystem builds the
// component on this class.
class ProductBehaviour {
public:
    class Info;
};
