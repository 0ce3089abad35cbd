/*
 * Tries the icon synchronously first and starts an async load only when a partition bundle is
 * still to come. Load and Cancel advance one counter in a shared token, and the async callback
 * compares its own number with it before touching the picture.
 */
#include "src/farm/storage/RowIconLoader.h"

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "src/services/MainManagerSprites.h"

RowIconLoader::RowIconLoader() : m_Token(std::make_shared<Token>()) {}

bool RowIconLoader::isLoading() const { return m_Token->loading; }

void RowIconLoader::Cancel() {
    ++m_Token->current;
    m_Token->loading = false;
    m_Name.clear();
}

void RowIconLoader::Load(engine::Image* image, const std::string& name_id, Missing missing) {
    // The number is taken before the null check, so a call without a picture also supersedes the
    // running load.
    const std::uint64_t load = ++m_Token->current;
    m_Name = name_id;
    m_Token->loading = false;
    if (image == nullptr) {
        return;
    }
    // A loaded bundle answers at once, without a load to wait for.
    MainManagerSprites::SpritePtr known = MainManagerSprites::LoadSpriteIcon(name_id, true);
    if (MainManagerSprites::IsRealSprite(known)) {
        image->SetSprite(std::move(known));
        return;
    }
    const MainManagerSprites::SpritePtr none =
        missing == Missing::Placeholder ? MainManagerSprites::nullSprite() : MainManagerSprites::SpritePtr();
    image->SetSprite(none);
    // Only a partition bundle still to load can bring the icon later; without
    // one the lookup above was the whole answer.
    const MainManagerSprites::BundlePtr record =
        MainManagerSprites::ChoosePartitionBundle("Images/Icons/" + name_id, name_id);
    if (!record || record->IsLoaded() || !record->needLoad) {
        return;
    }
    m_Token->loading = true;
    const std::weak_ptr<Token> weak = m_Token;
    const engine::Ref<engine::Image> target(image);
    auto task = MainManagerSprites::LoadSpriteBaseAsync(name_id, "Icons", std::string(), true);
    task.Then([weak, target, load, none](const MainManagerSprites::SpritePtr& sprite) {
        const std::shared_ptr<Token> token = weak.lock();
        // If load 1 answers after load 2 began, 1 differs from 2 and it returns here, leaving
        // `loading` to load 2. A destroyed loader makes the lock fail, since the task holds the
        // token only weakly.
        if (!token || token->current != load) {
            return;
        }
        token->loading = false;
        if (engine::Image* picture = target.Get()) {
            picture->SetSprite(MainManagerSprites::IsRealSprite(sprite) ? sprite : none);
        }
    });
}
