#pragma once

#include <string>
#include <vector>

#include "src/core/MainManager.h"

// Roles catalogue records play, so generic code can index and price them.
class MainManager::INameId {
public:
    virtual ~INameId() = default;
    virtual std::string GetNameId() const = 0;
};

class MainManager::ILvl {
public:
    virtual ~ILvl() = default;
    virtual int GetLvl() const = 0;
};

class MainManager::IPrice {
public:
    virtual ~IPrice() = default;
    virtual std::vector<MainManager::Item> GetPrice() const = 0;
};

class MainManager::IProduceTime {
public:
    virtual ~IProduceTime() = default;
    virtual int GetProduceTime() const = 0;
};
