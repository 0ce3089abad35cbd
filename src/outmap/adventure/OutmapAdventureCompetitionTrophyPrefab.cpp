/*
 * Shows one place's trophy and writes its count as a row of digit sprites. Set turns the count
 * into text, lets WriteDigits lay it out, then switches the trophy object on or off. Digit objects
 * stay under the count object for reuse: a longer number adds some, a shorter one hides the spare
 * ones.
 */
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyPrefab.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr const char* kAdvTrophyDigitPrefix = "outmap_trophy_digit_";
// Room between two digits, in the digit's own widths.
constexpr float kAdvTrophyDigitStep = 0.85f;

}  // namespace

void OutmapAdventureCompetitionTrophyPrefab::Awake() { FindParts(); }

void OutmapAdventureCompetitionTrophyPrefab::FindParts() {
    if (partsFound_) {
        return;
    }
    partsFound_ = true;
    trophy = gameObject().FindChild(kTrophyName);
    countObject = gameObject().FindChild(kCountName);
}

void OutmapAdventureCompetitionTrophyPrefab::Set(int placeCount, bool animate) {
    // Lets Set work before Awake has run; a repeated search returns at once.
    FindParts();
    text_ = placeCount >= 1 ? std::to_string(placeCount) : std::string();
    WriteDigits();
    if (engine::GameObject* shown = trophy.Get()) {
        shown->SetActive(animate || placeCount > 0);
    }
}

void OutmapAdventureCompetitionTrophyPrefab::WriteDigits() {
    engine::GameObject* count = countObject.Get();
    if (count == nullptr) {
        return;
    }
    // The digits drawn with the trophy they count, and over it.
    engine::SpriteRenderer* leader =
        trophy ? trophy->GetComponent<engine::SpriteRenderer>() : count->GetComponent<engine::SpriteRenderer>();
    std::vector<engine::GameObject*> digits = count->children();
    // Children already there serve as digits: going from 9 to 12 keeps the first and makes only
    // Digit1.
    while (digits.size() < text_.size()) {
        engine::GameObject* made = count->CreateChild("Digit" + std::to_string(digits.size()));
        if (made == nullptr || made->AddComponent<engine::SpriteRenderer>() == nullptr) {
            return;
        }
        digits.push_back(made);
    }
    float width = 0.0f;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        auto* renderer = digits[i]->GetComponent<engine::SpriteRenderer>();
        renderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kAdvTrophyDigitPrefix + std::string(1, text_[i])));
        // One step serves the whole row, taken from the last digit with a usable sprite: 40 pixels
        // at 100 per unit give 0.4 * 0.85 = 0.34.
        if (const auto& sprite = renderer->sprite(); sprite && sprite->pixelsPerUnit > 0.0f) {
            width = sprite->rect.width / sprite->pixelsPerUnit * kAdvTrophyDigitStep;
        }
        if (leader != nullptr) {
            renderer->SetSortingLayerName(leader->sortingLayerName());
            renderer->FollowSortingOrderOf(leader);
        }
    }
    // Centres the row: three digits at a step of 0.34 sit at -0.34, 0 and 0.34. Empty text is
    // handled apart because size() - 1 is unsigned and would wrap around.
    const float first = -0.5f * width * static_cast<float>(text_.empty() ? 0 : text_.size() - 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const bool used = i < text_.size();
        digits[i]->SetActive(used);
        if (used) {
            engine::Transform::Of(*digits[i])
                ->SetLocalPosition(engine::Vector3{first + width * static_cast<float>(i), 0.0f, -0.001f});
        }
    }
}
