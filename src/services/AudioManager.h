#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/core/AnimationCurve.h"

// Plays the game's sounds: one-shot effects by name from the sound table,
// effects that loop while something runs (each on a child object with its own
// looping source) and the background loop (ambience on the farm, music
// elsewhere). Transition sounds duck the background loop around themselves.
// Bursts of delayed requests for one sound are spaced out and, once more than
// half a second is queued, dropped. Nothing plays while the farm loads or the
// device is offline. The two mute flags live in the stored settings.
//
// A component on an object kept across scene loads. Every play operation
// returns the seconds until the sound is expected to end, 0 when nothing
// plays. Delayed plays, transitions and fades are routines of this component
// and end with it. Main thread only.
class AudioManager : public engine::Component {
public:
    class Audio;
    class Info;

    using ClipSource = std::function<std::shared_ptr<const engine::AudioClip>(const std::string&)>;

    static constexpr std::string_view MUTE_SOUNDS_KEY = "mute_sounds";
    static constexpr std::string_view MUTE_MUSIC_KEY = "mute_music";
    static constexpr int DEFAULT_ID = -1;

    static constexpr std::string_view PLACED = "placed";
    static constexpr std::string_view COLLECTED = "collected";
    static constexpr std::string_view USED = "used";
    static constexpr std::string_view MINE = "mine";
    static constexpr std::string_view UI_CLICK = "ui_click";
    static constexpr std::string_view UI_HIDE = "ui_hide";
    static constexpr std::string_view UI_SHOW = "ui_show";
    static constexpr std::string_view UI_MOVING = "ui_moving";
    static constexpr std::string_view UI_PRODUCTION = "ui_production";
    static constexpr std::string_view TRUCK_HORN = "truck_horn";
    static constexpr std::string_view TRUCK_ENGINE = "truck_engine";
    static constexpr std::string_view TRUCK_ARRIVE = "truck_arrive";
    static constexpr std::string_view DIRIGIBLE = "dirigible";
    static constexpr std::string_view FIREWORKS = "fireworks";
    static constexpr std::string_view UNLOCK_OUTMAP = "unlock_outmap";
    static constexpr std::string_view TREE_FALL = "tree_fall";
    static constexpr std::string_view SPREAD_COINS = "spread_coins";
    static constexpr std::string_view ADD_XP = "added_xp";
    static constexpr std::string_view ADD_TO_INVENTORY = "add_to_inventory";
    static constexpr std::string_view ADD_TO_COLLECTIONS = "add_to_collections";
    static constexpr std::string_view FISHING = "fishing";
    static constexpr std::string_view FISHING_DROP = "fishing_drop";
    static constexpr std::string_view TASK_COMPLETED = "task_completed";
    static constexpr std::string_view QUEST_COMPLETED = "quest_completed";
    static constexpr std::string_view PRODUCTION_COMPLETED = "production_completed";
    static constexpr std::string_view LEVELED_UP = "leveled_up";
    static constexpr std::string_view LAND_UNLOCKED = "land_unlocked";
    static constexpr std::string_view CHEST_OPENED = "chest_opened";
    static constexpr std::string_view GROWED_UP_FAIR = "growed_up_fair";
    static constexpr std::string_view ANIMAL_DROP_PRODUCT = "animal_drop_product";
    static constexpr std::string_view PRODUCTION_DROP_PRODUCT = "production_drop_product";
    static constexpr std::string_view GAME_START = "game_start";
    static constexpr std::string_view ISLAND_UNCHAINED = "island_unchained";
    static constexpr std::string_view ISLAND_KEY_EXCHANGE = "island_key_exchange";
    static constexpr std::string_view ISLAND_REPUTATION_UPGRADE = "island_reputation_upgrade";
    static constexpr std::string_view ANIMAL_STATUE_BONUS = "animal_statue_bonus";
    static constexpr std::string_view SHIP_ARRIVE = "ship_arrive";
    static constexpr std::string_view SHIP_LEAVE = "ship_leave";
    static constexpr std::string_view PRODUCTION_ADD = "production_add";
    static constexpr std::string_view STORAGE_UPGRADE = "storage_upgrade";
    static constexpr std::string_view PUT_GOODS = "put_goods";
    static constexpr std::string_view DRAG_INGREDIENTS = "drag_ingredients";
    static constexpr std::string_view PRODUCTION_FLY = "production_fly";
    static constexpr std::string_view WS_GET_ANIMAL = "ws_get_animal";
    static constexpr std::string_view ANIMAL_LAND = "animal_land";
    static constexpr std::string_view COMPLETE_ORDER = "complete_order";
    static constexpr std::string_view SHIPORDER_DROP = "shiporder_drop";
    static constexpr std::string_view ADD_ADVENTURE_ENERGY = "adventure_energy";
    static constexpr std::string_view ADD_ADVENTURE_BOMB = "adventure_bomb";

    // The cached instance, else the first AudioManager in the loaded scenes;
    // the cache is forgotten whenever the active scene changes. Null when none.
    static AudioManager* Singleton();

    // Installs the sound table (the catalogue's "audios_info"): transitions,
    // entries keyed by name (a repeated name is logged, the first kept), and
    // the background volume from the "ambience" entry.
    static void SetInfo(const Info& value);
    // The same from the catalogue's JSON section; a null node installs an empty table.
    static void SetInfo(const engine::JSONNode& audiosInfo);

    // Where clips come from. The default is the shared sound lookup
    // (MainManagerAssetLoaders::LoadAudioClip); tests put their own clips
    // here. Null restores the default.
    static void SetClipSource(ClipSource source);

    // False while the farm loads; otherwise whether the device is online.
    static bool canPlay();

    // The table entry, or a default one (delay 0, volume 1).
    static Audio GetAudio(const std::string& name);
    static std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& name, bool skipError = false);

    static const std::vector<std::string>& transitions() { return m_Transition; }
    static const std::map<std::string, Audio>& audios() { return m_Audios; }
    static float ambienceVolume() { return m_AmbienceVolume; }

    // Cold start: empty table, then ResetParamsWhenSwitchScenes. The clip
    // source is left as installed.
    static void ResetStaticParams();
    // Destroys the looping sources and clears both sources' clips, when an
    // instance exists.
    static void ResetParamsWhenSwitchScenes();

    // The two sources; made as children ("Ambience", looping, and "Sounds")
    // when the scene did not set them before Awake.
    engine::Ref<engine::AudioSource> ambienceAudioSource;
    engine::Ref<engine::AudioSource> soundsAudioSource;
    // Seconds of each fade of the background loop, and its easing (none: linear).
    float duration = 0.5f;
    std::optional<engine::AnimationCurve> easying;

    bool isTransition() const;
    bool isInitialized() const { return m_Initialized; }

    bool muteSounds() const;
    // Also mutes or unmutes every looping effect already running.
    void SetMuteSounds(bool mute);

    // Applies the stored mute flags and keeps the object across scene loads.
    void Initialize();
    // Stores both mute flags (1 muted, 0 not) and saves the store.
    void SaveSettings();
    // True pauses the background loop and mutes every looping effect; false
    // resumes the loop and gives the loops the effects mute flag back.
    void CheckSoundVolume(bool mute);

    // Plays now (after the entry's delay), ignoring canPlay.
    float PlayBase(const std::string& name, bool skipError = false);
    // customDelay > 0 spaces repeated requests of the name customDelay apart
    // and drops them once more than 0.5 s is queued, until 0.2 s pass without
    // one. ignoreTime is accepted for the callers' sake and has no effect.
    float Play(const std::string& name, float customDelay = 0.0f, float ignoreTime = 0.0f);
    // Queued after customDelay (not after the backlog) and added to the
    // backlog that later Play requests wait behind; never dropped.
    float PlayDrop(const std::string& name, float customDelay);
    float PlayUsed(const std::string& name_id);
    float PlayAdded(const std::string& name_id, float customDelay);
    float PlayCollected(const std::string& name_type);
    float PlayAnimal(const std::string& name_id);
    float PlayMine(const std::string& name_id);
    // "placed_<category>", or "placed" when the category has no clip.
    float PlayOnPlaced(const std::string& name_id);
    void PlayLooped(const std::string& name);
    void StopLooped(const std::string& name);
    // Ends the one-shot effects in progress.
    void StopPlay();

    // The background loop: "ambience" on the farm, "music" elsewhere.
    void StartPlayingAmbience();
    void FadeOutAmbience();
    void StopAmbienceTransition();
    void StopTransition();
    void FadeOut(float k);
    void FadeIn(float k);

    // Observers for the mixer state.
    engine::AudioSource* LoopedSource(const std::string& name) const;
    std::size_t loopedCount() const { return m_LoopedAudioSources.size(); }
    float SoundDelay(const std::string& name) const;
    bool IsSoundDelayBlocked(const std::string& name) const;

protected:
    void Awake() override;

private:
    engine::Routine OneShotRoutine(std::shared_ptr<const engine::AudioClip> clip, float delay, float volume);
    engine::Routine TransitionRoutine(std::shared_ptr<const engine::AudioClip> clip, float delay, float volume);
    void QueueDelayed(const std::string& name, float after);
    void PlayQueued(const std::string& name);
    void EnsureSources();

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        engine::Ref<AudioManager> m_Singleton;
        bool isSingletonSet = false;
        engine::Subscription sceneChanged_;
        std::vector<std::string> m_Transition;
        std::map<std::string, Audio> m_Audios;
        float m_AmbienceVolume = 1.0f;
    };
    static State state;
    static inline engine::Ref<AudioManager>& m_Singleton = state.m_Singleton;
    static inline bool& isSingletonSet = state.isSingletonSet;
    static inline engine::Subscription& sceneChanged_ = state.sceneChanged_;
    static inline std::vector<std::string>& m_Transition = state.m_Transition;
    static inline std::map<std::string, Audio>& m_Audios = state.m_Audios;
    static inline float& m_AmbienceVolume = state.m_AmbienceVolume;

    std::map<std::string, engine::Ref<engine::AudioSource>> m_LoopedAudioSources;
    engine::RoutineHandle transitionRoutine;
    engine::RoutineHandle ambienceTransitionRoutine;
    // The background volume when a fade-out of the loop began; the loop's own
    // volume is 0 after it, and the next start goes back to this one.
    std::optional<float> m_VolumeBeforeFade;
    std::map<std::string, float> m_SoundDelay;
    std::map<std::string, float> m_SoundDelayTS;
    std::map<std::string, bool> m_blockSoundDelay;
    bool m_Initialized = false;
};
