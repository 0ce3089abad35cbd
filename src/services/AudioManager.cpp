/*
 * Plays sounds by name: one-shots on a shared source, loops on a child source each, and a
 * background loop that certain sounds fade out around themselves. Play and its named variants ask
 * canPlay first, then reach PlayBase directly or, when delayed, through QueueDelayed and
 * PlayQueued. PlayBase joins the clip with its configured delay and volume and leaves the waiting
 * to a routine, so the caller gets a length in seconds at once. SetInfo supplies the
 * configuration; the mute flags live on the audio sources, and Initialize and SaveSettings carry
 * them from and to the stored settings.
 */
#include "src/services/AudioManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/scene/Mathf.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManagerAudio.h"
#include "src/services/AudioManagerInfo.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MissingContent.h"
#include "src/services/Tween.h"

AudioManager::State AudioManager::state;

namespace {

// Repeats of one delayed sound closer than this belong to one burst.
constexpr float kBurstGapSeconds = 0.2f;
// More than this many seconds queued for one sound drops further requests.
constexpr float kMaxBacklogSeconds = 0.5f;

std::shared_ptr<const engine::AudioClip> DefaultClip(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    // The shared sound lookup: the adventure's clips off the farm, else the
    // built-in "Audio/<name>", else the loaded audio bundle. Both refuse names
    // that would leave their folder, so a name from the catalogue stays inside.
    return MainManagerAssetLoaders::LoadAudioClip(name);
}

// Returned by reference so that SetClipSource can replace it in place. Being a local static, it is
// ready at the first call, whatever the order in which other statics are built.
AudioManager::ClipSource& Source() {
    static AudioManager::ClipSource source = DefaultClip;
    return source;
}

// Whether a source of the caller's own (a test's clips) stands in for the shared lookup.
bool& OwnSource() {
    static bool own = false;
    return own;
}

// A sound the player would have heard and that has no clip. Probes that fall
// back to another sound do not come here. While the audio bundle is still on
// its way the player hears nothing either, but no world could mend that, so
// only a miss with every source at hand is the content's.
void ReportMissingSound(const std::string& name) {
    if (OwnSource() || MainManagerAssetLoaders::AudioClipsReady()) {
        MissingContent::ReportSound(name);
    }
}

}  // namespace

// --- class level ------------------------------------------------------------

AudioManager* AudioManager::Singleton() {
    if (auto* cached = m_Singleton.Get()) {
        return cached;
    }
    // The found manager stays cached until the active scene changes. The handler below only
    // empties the cache; the next call searches again.
    auto* found = engine::SceneManager::FindObjectOfType<AudioManager>(true);
    m_Singleton = found;
    // The flag keeps repeated searches from adding a further handler each time.
    if (!isSingletonSet) {
        isSingletonSet = true;
        sceneChanged_ = engine::SceneManager::activeSceneChanged().Subscribe(
            [](engine::Scene*, engine::Scene*) { m_Singleton.Reset(); });
    }
    return found;
}

// Replaces the transitions and the sound entries as a whole. An "ambience" entry also sets the
// background volume, and a loop that already exists takes it at once; without that entry the
// volume stays as it was.
void AudioManager::SetInfo(const Info& value) {
    m_Transition = value.transitions;
    m_Audios = MainManager::ToDictionaryByNameId(value.audios);
    const auto ambience = m_Audios.find("ambience");
    if (ambience != m_Audios.end()) {
        m_AmbienceVolume = ambience->second.volume;
        if (auto* instance = Singleton()) {
            if (auto* loop = instance->ambienceAudioSource.Get()) {
                loop->volume = m_AmbienceVolume;
            }
        }
    }
}

void AudioManager::SetInfo(const engine::JSONNode& audiosInfo) {
    SetInfo(engine::RecordFrom<Info>(audiosInfo));
}

void AudioManager::SetClipSource(ClipSource source) {
    // Read before the source is moved from on the next line. An empty source brings the shared
    // lookup back.
    OwnSource() = static_cast<bool>(source);
    Source() = source ? std::move(source) : ClipSource(DefaultClip);
}

// Without a main manager there is no loading to wait for, so only the internet check decides.
bool AudioManager::canPlay() {
    if (auto* main = MainManager::Singleton(); main != nullptr && main->isLoading) {
        return false;
    }
    return CheckInternetManager::hasInternet;
}

// A sound without a configured entry gets a default one, so a clip can play without being listed.
AudioManager::Audio AudioManager::GetAudio(const std::string& name) {
    const auto it = m_Audios.find(name);
    return it != m_Audios.end() ? it->second : Audio{};
}

std::shared_ptr<const engine::AudioClip> AudioManager::GetAudioClip(const std::string& name, bool /*skipError*/) {
    return Source() ? Source()(name) : nullptr;
}

void AudioManager::ResetStaticParams() {
    ResetParamsWhenSwitchScenes();
    state = State{};
}

// Loop sources are destroyed with their objects, since PlayLooped makes them anew. The two
// standing sources stay and only let go of their clips.
void AudioManager::ResetParamsWhenSwitchScenes() {
    auto* instance = Singleton();
    if (instance == nullptr) {
        return;
    }
    for (auto& [name, source] : instance->m_LoopedAudioSources) {
        if (auto* s = source.Get()) {
            engine::Object::Destroy(&s->gameObject());
        }
    }
    instance->m_LoopedAudioSources.clear();
    if (auto* loop = instance->ambienceAudioSource.Get()) {
        loop->clip = nullptr;
    }
    if (auto* sounds = instance->soundsAudioSource.Get()) {
        sounds->clip = nullptr;
    }
}

// --- instance ---------------------------------------------------------------

void AudioManager::Awake() {
    EnsureSources();
}

// Called from both Awake and Initialize; a source that is already set is kept, so the second call
// makes no duplicates.
void AudioManager::EnsureSources() {
    if (!ambienceAudioSource) {
        if (auto* child = gameObject().CreateChild("Ambience")) {
            auto* source = child->AddComponent<engine::AudioSource>();
            source->loop = true;
            ambienceAudioSource = source;
        }
    }
    if (!soundsAudioSource) {
        if (auto* child = gameObject().CreateChild("Sounds")) {
            soundsAudioSource = child->AddComponent<engine::AudioSource>();
        }
    }
}

bool AudioManager::isTransition() const {
    return engine::RoutineScheduler::IsRunning(transitionRoutine);
}

// The flag on the one-shot source stands for all sound effects; new loops and SaveSettings read it
// here. Without that source the effects count as not muted.
bool AudioManager::muteSounds() const {
    auto* sounds = soundsAudioSource.Get();
    return sounds != nullptr && sounds->mute;
}

void AudioManager::SetMuteSounds(bool mute) {
    if (auto* sounds = soundsAudioSource.Get()) {
        sounds->mute = mute;
    }
    // Loops play on sources of their own, so the flag on the one-shot source does not reach them.
    for (auto& [name, source] : m_LoopedAudioSources) {
        if (auto* s = source.Get()) {
            s->mute = mute;
        }
    }
}

void AudioManager::Initialize() {
    // The sources have to exist before the flags are read, because the flags are kept on them. A
    // stored 1 means muted; a key that was never saved reads as 0 and leaves the sound on.
    EnsureSources();
    if (auto* loop = ambienceAudioSource.Get()) {
        loop->mute = engine::StoredSettings::GetInt(MUTE_MUSIC_KEY, 0) == 1;
    }
    SetMuteSounds(engine::StoredSettings::GetInt(MUTE_SOUNDS_KEY, 0) == 1);
    m_Initialized = true;
    engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

void AudioManager::SaveSettings() {
    const auto* loop = ambienceAudioSource.Get();
    engine::StoredSettings::SetInt(MUTE_MUSIC_KEY, loop != nullptr && loop->mute ? 1 : 0);
    engine::StoredSettings::SetInt(MUTE_SOUNDS_KEY, muteSounds() ? 1 : 0);
    if (!engine::StoredSettings::Save()) {
        engine::Log::Warning("AudioManager: the mute flags could not be saved");
    }
}

// A passing silence that leaves the player's own settings alone: the background is paused instead
// of muted, and the one-shot source's flag is not touched, so SaveSettings still stores what the
// player chose.
void AudioManager::CheckSoundVolume(bool mute) {
    auto* loop = ambienceAudioSource.Get();
    const bool effectsMuted = muteSounds();
    if (loop != nullptr) {
        if (mute) {
            loop->Pause();
        } else {
            loop->UnPause();
        }
    }
    for (auto& [name, source] : m_LoopedAudioSources) {
        if (auto* s = source.Get()) {
            // When the silence ends, loops stay muted if the effects are muted.
            s->mute = mute || effectsMuted;
        }
    }
}

// Returns how long the sound will take, or 0 when there is no clip. A delay of 0.5 and a clip of 2
// seconds give 2.5; a sound listed as a transition adds one fade before and one after.
float AudioManager::PlayBase(const std::string& name, bool skipError) {
    const auto clip = GetAudioClip(name, skipError);
    if (!clip) {
        ReportMissingSound(name);
        return 0.0f;
    }
    const Audio entry = GetAudio(name);
    for (const auto& transition : m_Transition) {
        if (transition == name) {
            // A transition still running is ended first, which puts the background back at full
            // volume, so two fades never work on the loop together.
            StopTransition();
            transitionRoutine = StartRoutine(TransitionRoutine(clip, entry.delay, entry.volume));
            return duration + entry.delay + clip->length + duration;
        }
    }
    StartRoutine(OneShotRoutine(clip, entry.delay, entry.volume));
    return entry.delay + clip->length;
}

engine::Routine AudioManager::OneShotRoutine(std::shared_ptr<const engine::AudioClip> clip, float delay,
                                             float volume) {
    // A timed wait of 0 would still cost a frame; a sound without a delay starts now.
    if (delay > 0.0f) {
        co_await engine::WaitForSeconds(delay);
    }
    if (auto* sounds = soundsAudioSource.Get()) {
        sounds->PlayOneShot(clip, volume);
    }
    // Nothing follows for a plain sound, but TransitionRoutine awaits this routine and must not
    // fade the background in before the clip has ended.
    co_await engine::WaitForSeconds(clip->length);
}

// Three steps in order: background down, the sound with its delay, background up again. The handle
// stays valid throughout, which is what lets StopTransition break in at any step.
engine::Routine AudioManager::TransitionRoutine(std::shared_ptr<const engine::AudioClip> clip, float delay,
                                                float volume) {
    const Tween::Iteration fadeOut = [this](float k) { FadeOut(k); };
    const Tween::Iteration fadeIn = [this](float k) { FadeIn(k); };
    co_await Tween::Base(duration, fadeOut, easying);
    co_await OneShotRoutine(clip, delay, volume);
    co_await Tween::Base(duration, fadeIn, easying);
    // The routine ends here on its own; what StopTransition would do besides
    // stopping it is putting the loop back at full volume.
    transitionRoutine = {};
    if (auto* loop = ambienceAudioSource.Get()) {
        loop->volume = m_AmbienceVolume;
    }
}

// Reached through QueueDelayed alone, so a sound sent straight to PlayBase moves no button.
// Whether sound may play was asked when the request came in, not again here.
void AudioManager::PlayQueued(const std::string& name) {
    PlayBase(name);
    if (!MainManager::IsOnMainScene() && (name == ADD_TO_COLLECTIONS || name == ADD_TO_INVENTORY)) {
        // The landing sound also moves the adventure HUD's matching button.
        Adventures::AdventureUIManager* adventureUi = Adventures::AdventureUIManager::Singleton();
        if (auto* hud = adventureUi ? adventureUi->hudUI.Get() : nullptr) {
            if (name == ADD_TO_COLLECTIONS) {
                hud->StartCollectionsButtonAnimation();
            } else {
                hud->StartInventoryButtonAnimation();
            }
        }
    }
}

void AudioManager::QueueDelayed(const std::string& name, float after) {
    // The first of a burst has nothing queued before it and plays at once.
    if (after <= 0.0f) {
        PlayQueued(name);
        return;
    }
    // The wait may outlast the manager, so the callback looks it up through the reference and does
    // nothing when it is gone.
    engine::Ref<AudioManager> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self, name] {
            if (auto* manager = self.Get()) {
                manager->PlayQueued(name);
            }
        },
        after));
}

// Spreads quick repeats of one sound over time. With a customDelay of 0.2, four requests in quick
// succession get waits of 0, 0.2 and 0.4 seconds, and the fourth is dropped because the backlog
// has reached 0.6. Each name has its own backlog, so different sounds do not hold each other up.
float AudioManager::Play(const std::string& name, float customDelay, float /*ignoreTime*/) {
    if (!canPlay()) {
        return 0.0f;
    }
    if (customDelay <= 0.0f) {
        return PlayBase(name);
    }
    float& backlog = m_SoundDelay[name];
    float& stamp = m_SoundDelayTS[name];
    bool& blocked = m_blockSoundDelay[name];
    const float now = static_cast<float>(engine::Time::time());
    if (blocked && backlog == 0.0f) {
        blocked = false;
    }
    // The time stamp moves only with accepted requests, so a blocked sound opens again once more
    // than 0.2 seconds have passed since the last accepted one, even if dropped requests kept
    // coming in between.
    if (now - stamp > kBurstGapSeconds) {
        blocked = false;
        backlog = 0.0f;
    }
    if (backlog > kMaxBacklogSeconds) {
        blocked = true;
    }
    if (blocked) {
        return 0.0f;
    }
    // The wait is the backlog before this request is added; adding first would delay even the
    // first sound of a burst.
    QueueDelayed(name, backlog);
    backlog += customDelay;
    stamp = now;
    const auto clip = GetAudioClip(name);
    return clip ? customDelay + GetAudio(name).delay + clip->length : customDelay;
}

// Unlike Play, this waits the full customDelay even for the first sound and drops nothing. It
// still adds to the shared backlog: two calls with 0.3 leave 0.6, and a Play of the same name
// right after them is dropped.
float AudioManager::PlayDrop(const std::string& name, float customDelay) {
    if (!canPlay()) {
        return 0.0f;
    }
    if (customDelay <= 0.0f) {
        return PlayBase(name);
    }
    m_SoundDelay.try_emplace(name, 0.0f);
    m_SoundDelayTS.try_emplace(name, 0.0f);
    QueueDelayed(name, customDelay);
    m_SoundDelay[name] += customDelay;
    m_SoundDelayTS[name] = static_cast<float>(engine::Time::time());
    const auto clip = GetAudioClip(name);
    return clip ? GetAudio(name).delay + customDelay + clip->length : customDelay;
}

float AudioManager::PlayUsed(const std::string& name_id) {
    return canPlay() ? PlayBase(std::string(USED) + "_" + name_id) : 0.0f;
}

float AudioManager::PlayAdded(const std::string& name_id, float customDelay) {
    if (!canPlay()) {
        return 0.0f;
    }
    const std::string name = "added_" + name_id;
    return customDelay > 0.0f ? Play(name, customDelay, 0.0f) : PlayBase(name);
}

float AudioManager::PlayCollected(const std::string& name_type) {
    return canPlay() ? PlayBase(std::string(COLLECTED) + "_" + name_type) : 0.0f;
}

float AudioManager::PlayAnimal(const std::string& name_id) {
    return canPlay() ? PlayBase(name_id) : 0.0f;
}

float AudioManager::PlayMine(const std::string& name_id) {
    return canPlay() ? PlayBase(std::string(MINE) + "_" + name_id) : 0.0f;
}

// Prefers the sound of the object's type and falls back to the general one. The missing clip is
// not reported at this point, since the player still hears the fallback. The delay of 0.1 sends
// both through the burst handling, so objects placed in quick succession sound one after another.
float AudioManager::PlayOnPlaced(const std::string& name_id) {
    if (!canPlay()) {
        return 0.0f;
    }
    const std::string name = std::string(PLACED) + "_" + MainManager::GetNameType(name_id);
    const auto clip = GetAudioClip(name);
    if (!clip) {
        return Play(std::string(PLACED), 0.1f, 0.0f);
    }
    Play(name, 0.1f, 0.0f);
    return GetAudio(name).delay + clip->length;
}

void AudioManager::PlayLooped(const std::string& name) {
    if (!canPlay()) {
        return;
    }
    // The clip is looked up before the old loop is stopped, so a name without a clip leaves a
    // running loop alone.
    const auto clip = GetAudioClip(name);
    if (!clip) {
        ReportMissingSound(name);
        return;
    }
    // The map holds one source per name; without this stop the earlier loop would play on with
    // nothing left to stop it by.
    StopLooped(name);
    auto* child = gameObject().CreateChild(name);
    if (child == nullptr) {
        return;
    }
    auto* source = child->AddComponent<engine::AudioSource>();
    const Audio entry = GetAudio(name);
    source->clip = clip;
    source->loop = true;
    source->mute = muteSounds();
    source->volume = entry.volume;
    source->PlayDelayed(entry.delay);
    m_LoopedAudioSources[name] = source;
}

// The entry goes even when its source has already been destroyed, so no dead reference stays in
// the map.
void AudioManager::StopLooped(const std::string& name) {
    const auto it = m_LoopedAudioSources.find(name);
    if (it == m_LoopedAudioSources.end()) {
        return;
    }
    if (auto* source = it->second.Get()) {
        engine::Object::Destroy(&source->gameObject());
    }
    m_LoopedAudioSources.erase(it);
}

// Silences what the shared source is playing. Loops and the background go on, and a sound still
// waiting out its delay will start later.
void AudioManager::StopPlay() {
    if (auto* sounds = soundsAudioSource.Get()) {
        sounds->Stop();
    }
}

void AudioManager::StartPlayingAmbience() {
    // First of all, because a fade still running would pull the volume set below back towards 0.
    StopAmbienceTransition();
    auto* loop = ambienceAudioSource.Get();
    if (loop == nullptr) {
        engine::Log::Warning("AudioManager: no background source to play on");
        return;
    }
    // The configured volume comes first, then the one kept from before a fade, and failing both
    // the loop's present volume.
    const auto ambience = m_Audios.find("ambience");
    if (ambience != m_Audios.end()) {
        m_AmbienceVolume = ambience->second.volume;
        loop->volume = m_AmbienceVolume;
    } else if (m_VolumeBeforeFade) {
        // A fade-out (restart, travel) left the loop at 0; taken as the full
        // volume below, the loop would stay silent from then on.
        loop->volume = *m_VolumeBeforeFade;
    }
    // Cleared so that the next fade-out notes the volume in force then, not this old one.
    m_VolumeBeforeFade.reset();
    // Read back from the loop, so whichever of the three sources won becomes the full volume for
    // later fades.
    m_AmbienceVolume = loop->volume;
    // The farm plays "ambience" and other scenes "music", but the volume above comes from the
    // "ambience" entry in both cases.
    const std::string background = MainManager::IsOnMainScene() ? "ambience" : "music";
    loop->clip = GetAudioClip(background);
    if (!loop->clip) {
        ReportMissingSound(background);
    }
    loop->Play();
}

// Leaves the loop running at volume 0 and notes the volume it had, which StartPlayingAmbience may
// need to bring it back.
void AudioManager::FadeOutAmbience() {
    StopAmbienceTransition();
    // A second fade before the next start keeps the volume the first one began from.
    if (!m_VolumeBeforeFade) {
        m_VolumeBeforeFade = m_AmbienceVolume;
    }
    // From the volume the fade began at: a restart's cold start resets the
    // class-level volume while this fade still runs, and the loop would jump
    // up to full before it went quiet.
    const float from = *m_VolumeBeforeFade;
    ambienceTransitionRoutine = StartRoutine(Tween::Base(
        duration,
        [this, from](float k) {
            if (auto* loop = ambienceAudioSource.Get()) {
                loop->volume = engine::Mathf::Lerp(from, 0.0f, k);
            }
        },
        easying));
}

// Leaves the volume wherever the fade had brought it; the callers set their own afterwards.
void AudioManager::StopAmbienceTransition() {
    if (ambienceTransitionRoutine.IsValid()) {
        StopRoutine(ambienceTransitionRoutine);
        ambienceTransitionRoutine = {};
    }
}

// A transition cut short may have left the background quiet, so its volume is put back here. With
// no transition the volume is not touched, which leaves a fade by FadeOutAmbience undisturbed.
void AudioManager::StopTransition() {
    if (!transitionRoutine.IsValid()) {
        return;
    }
    StopRoutine(transitionRoutine);
    transitionRoutine = {};
    if (auto* loop = ambienceAudioSource.Get()) {
        loop->volume = m_AmbienceVolume;
    }
}

// At a full volume of 0.8, k = 0.25 gives 0.6 here and 0.2 in FadeIn. Both read the full volume at
// each step, so a change by SetInfo takes effect in the middle of a fade.
void AudioManager::FadeOut(float k) {
    if (auto* loop = ambienceAudioSource.Get()) {
        loop->volume = engine::Mathf::Lerp(m_AmbienceVolume, 0.0f, k);
    }
}

void AudioManager::FadeIn(float k) {
    if (auto* loop = ambienceAudioSource.Get()) {
        loop->volume = engine::Mathf::Lerp(0.0f, m_AmbienceVolume, k);
    }
}

// Null both for a name that is not looping and for a loop whose source has been destroyed.
engine::AudioSource* AudioManager::LoopedSource(const std::string& name) const {
    const auto it = m_LoopedAudioSources.find(name);
    return it != m_LoopedAudioSources.end() ? it->second.Get() : nullptr;
}

// The backlog as last stored, in seconds. It does not shrink as time passes; Play clears it at the
// first request after a long enough gap.
float AudioManager::SoundDelay(const std::string& name) const {
    const auto it = m_SoundDelay.find(name);
    return it != m_SoundDelay.end() ? it->second : 0.0f;
}

// Looks the name up without adding it. Like the backlog, the flag can still read true after the
// gap has passed, until the next Play of that sound.
bool AudioManager::IsSoundDelayBlocked(const std::string& name) const {
    const auto it = m_blockSoundDelay.find(name);
    return it != m_blockSoundDelay.end() && it->second;
}
