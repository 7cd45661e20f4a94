#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sound/clip_loader.h"
#include "sound/clip_player.h"
#include "sound/sound_entry.h"
#include "sound/stream_owner.h"

namespace platform {
class Files;
}

// A player for a set of named sounds, with its own loader and player. A sound's name is the
// file name the caller gives: the table key, the path opened (relative to the current
// directory) and the name its streams find it by again. Operations are called on the game's
// thread; the read-ahead thread only looks sounds up, under the table's lock.
class SoundSystem : public StreamOwner {
public:
    // Sounds larger than this (WAVE and Ogg Vorbis, by declared size) are streamed.
    static constexpr std::int32_t StreamThreshold = 0x100000;

    // Uses the platform's audio output (without one nothing is heard), MIDI renderer (without
    // one MIDI files fail to load) and files (for the media directory search and file names
    // whatever their case on disk; without them names are used as given).
    explicit SoundSystem(const platform::Platform& platform);
    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Stops every sound of this system, then loads the file; false when it is missing,
    // unrecognised or damaged, and the name then stays in the table without a clip.
    bool Load(const std::string& name);
    void Unload(const std::string& name);
    // A primary play restarts the sound from its beginning; a secondary play layers another
    // instance over whatever sounds. False when the name has no loaded clip.
    // A MIDI sound is rendered when it is first played and kept by the loader within its
    // budget; beyond it, the tune played as the primary sound keeps its rendering until another
    // primary play replaces it, and a secondary play's rendering stays with the sound until it
    // is unloaded. A rendering that fails is silence, and while it is held, a play of the sound
    // fails.
    bool Play(const std::string& name, bool primary, bool loop);
    void Stop(const std::string& name);
    void StopAll();
    // 0..100 % of everything this system plays, from the next mix on; 100 is the sound as made.
    void SetVolume(int percent) { player_.SetVolume(percent); }
    std::shared_ptr<SoundEntry> Find(const std::string& name) override;
    // Why the last load of the sound failed (the path is the file as opened, made absolute);
    // fault None when it loaded or was never loaded.
    SoundFailure Failure(const std::string& name);
    // The PCM of the sound's MIDI file while anything holds it (being rendered or rendered);
    // empty before its first play, once let go, and for other kinds of sound.
    std::shared_ptr<const PcmBuffer> Rendering(const std::string& name);

    // Applied to every byte just read from a sound file; nothing here.
    void TransformAfterRead(std::uint8_t* buffer, std::size_t length) override;
    // Where the streams' reads are told, a line each (--trace); nullptr, the default, tells nothing.
    void TraceReadsTo(std::FILE* out) { trace_ = out; }
    void TraceRead(const std::string& line) override;
    void Damaged(SoundDamage damage) override;
    // The sounds found to play less than their files say since the last call: at load (cut
    // short, damaged data) on the game's thread, while streaming on the read-ahead thread.
    // Each is kept once until taken.
    std::vector<SoundDamage> TakeDamage();

    // Where streams open their sounds: the media directory, ending in a separator.
    const std::string& SearchDirectory() const { return searchDirectory_; }
    // Folders (each ending in a separator) tried in order for a sound that is neither in the
    // current directory nor in the search directory.
    void SetFallbackDirectories(std::vector<std::string> folders) { fallbacks_ = std::move(folders); }
    // Every folder a sound is looked for in, in order (current, search, fallbacks), each once.
    std::vector<std::string> SearchedDirectories() const;
    // Whether the sound's file is found in any of the searched folders.
    bool IsFound(const std::string& name) const;

protected:
    // Ends playback and the read-ahead thread before the object starts going.
    void ShutdownPlayback() { player_.Shutdown(); }

    // Applied by the Ogg Vorbis decoder to every byte it reads from a sound file; none here.
    OggDecoder::ReadTransform oggTransform_ = nullptr;

private:
    bool Recognise(SoundEntry& entry, std::uint64_t& declaredSize);
    // Loads the entry's clip from its file; false with the entry's failure filled in but its path.
    bool LoadEntry(const std::string& name, const std::string& fallback, SoundEntry& entry);
    std::string Resolve(const std::string& path) const;
    // The first fallback folder holding the sound, when neither the current directory nor
    // the search directory holds it; empty otherwise.
    std::string FallbackFor(const std::string& name) const;

    platform::Files* files_;
    std::string searchDirectory_;
    std::vector<std::string> fallbacks_;
    std::shared_ptr<ClipLoader> loader_;
    // The rendering of the MIDI tune last played as the primary sound.
    std::shared_ptr<const PcmBuffer> primaryRendering_;
    std::atomic<std::FILE*> trace_{nullptr};
    std::mutex tableMutex_;
    std::map<std::string, std::shared_ptr<SoundEntry>> table_;
    std::mutex damageMutex_;
    std::vector<SoundDamage> damage_;
    // Declared after the table: its read-ahead thread looks sounds up until it ends.
    ClipPlayer player_;
};

// The "media" directory nearest the current directory, climbing towards the root but never
// into the root itself ("/media" is a mount point there); "./" when there is none.
std::string FindMediaDirectory(platform::Files& files);
