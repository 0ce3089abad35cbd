#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/quests/QuestsManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class QuestUIBehaviour;
class SeasonEventQuestUIBehaviour;
class RubyApproveBehaviour;

// One task of a quest in a window or on a quest card: its icon, text and
// progress, and where the row's body has them a show button (guidance to
// where the task is done), a home button (ends a visit) and a ruby skip.
// A row on a card belongs to no window: it carries no skip, since only the
// quest window sends a skip for the rubies taken.
class QuestElementUIBehaviour : public engine::Component {
public:
    // Skip prices above this are shown and asked as this: a price from
    // configuration never wraps round.
    static constexpr std::int64_t kMaxRuby = 999999999;
    // The ruby price of skipping the rest of a task: its per-unit price
    // times what is missing, in 64 bits and capped; 0 without a price or
    // once done.
    static int SkipPrice(std::int64_t instant, std::int64_t overallClamped, std::int64_t goal);

    // Wires the buttons; once, by the owning window or card.
    void Initialize();
    // Shows task `index` of the quest, or hides the row when there is none.
    void taskEntity(QuestsManager::QuestPtr quest, std::size_t index);
    void taskEntity(std::nullptr_t);
    // The shown task, or null.
    const TaskEntity* taskEntity() const;
    // The skip's price in rubies; 0 while no skip is offered.
    int ruby() const { return m_Ruby; }

    // The row's parts; each but the icon may be missing.
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Image> taskIcon;
    engine::Ref<engine::GameObject> completeTick;
    engine::Ref<engine::GameObject> loadingImageGO;
    engine::Ref<engine::Button> showButton;
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Text> descriptionText, progressText;
    engine::Ref<engine::Text> showButtonText, homeButtonText;
    engine::Ref<engine::Text> skipPriceButtonText;
    engine::Ref<engine::Text> skipTextButtonText;
    // The quest window the row belongs to; none on a card.
    engine::Ref<QuestUIBehaviour> questUI;
    // Or the season quest window it belongs to.
    engine::Ref<SeasonEventQuestUIBehaviour> seasonEventQuestUI;

protected:
    // A window owns the row: only a window sends a paid skip.
    virtual bool HasOwner() const;
    // The owning window closes (for the guidance, or a ruby shortage).
    virtual void CloseOwner();
    // The owning window sends the skip of the task, its rubies taken.
    virtual void SendSkip(const std::string& taskId);

private:
    void ShowAction();
    void SkipAction();

    QuestsManager::QuestPtr m_Quest;
    std::size_t m_TaskIndex = 0;
    int m_Ruby = 0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
