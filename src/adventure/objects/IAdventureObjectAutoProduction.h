#pragma once

namespace Adventures {

class AdventureProductionRecipe;
class AdventureMapObjectProduct;

// A building that produces one recipe run after run: the auto-production
// popup reads its recipe, its product and the time left, and buys the rest
// of the wait.
class IAdventureObjectAutoProduction {
public:
    virtual ~IAdventureObjectAutoProduction() = default;
    virtual const AdventureProductionRecipe* GetRecipe() const = 0;
    virtual AdventureMapObjectProduct* GetProduct() = 0;
    virtual double GetProductionLeftTime() const = 0;
    virtual void SpeedUp() = 0;
    virtual void Glow(bool on) = 0;
};

}  // namespace Adventures
