/*
 * Loads named sounds into a table, plays and stops them, and records why a load failed or how much
 * of a sound was lost. Load puts a bare entry in the table, Recognise picks the format from the
 * first four bytes, and LoadEntry gives the loader either a whole image in memory or a stream that
 * finds its entry again by name. Play and Stop go from name to entry to clip and leave the voices
 * to the player. The table's lock covers only the map itself and is not held across Stop, Unload
 * or a load, because those take it again through Find.
 */
#include "sound/sound_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/audio_output.h"
#include "platform/files.h"
#include "sound/sound_stream.h"

namespace {

// True for "/" and "//", and for an empty string too, since neither holds a character other than a
// slash.
bool IsRootDirectory(const std::string& directory) {
    return directory.find_first_not_of('/') == std::string::npos;
}

// The result is false in every case, so a caller can record the fault and leave in one statement.
// The path is not touched here; Load fills it in.
bool Fail(SoundFailure& failure, SoundFault fault, std::string detail = {}) {
    failure.fault = fault;
    failure.detail = std::move(detail);
    return false;
}

// What the system said about the last call that failed; empty when it said nothing.
std::string SystemWords() {
    // errno keeps its value from earlier failures, which is why LoadEntry zeroes it before each
    // open.
    return errno != 0 ? std::strerror(errno) : std::string();
}

// One of the formats the game reads, as the bytes stand.
bool IsSoundMagic(const std::uint8_t* magic) {
    return std::memcmp(magic, "MThd", 4) == 0 || std::memcmp(magic, "RIFF", 4) == 0 ||
           std::memcmp(magic, "OggS", 4) == 0;
}

// Seconds that the whole frames in `bytes` of the clip's stream data last.
double StreamedSeconds(const SoundClip& clip, std::uint64_t bytes) {
    // The integer division drops a partial frame: 88203 bytes at 4 bytes a frame are 22050 frames,
    // exactly one second at a rate of 22050.
    const PcmFormat& format = clip.Format();
    if (format.BlockAlign() == 0 || format.rate == 0) return 0.0;
    return static_cast<double>(bytes / format.BlockAlign()) / format.rate;
}

// Pcm() is dereferenced unchecked, so this is for clips loaded into memory, whose frames are
// counted at the output's rate and not the file's.
double MemorySeconds(const SoundClip& clip) {
    return static_cast<double>(clip.Pcm()->Ready()) / platform::AudioOutput::kSampleRate;
}

}  // namespace

// From "/home/a/game" this tries "/home/a/game/media", "/home/a/media" and "/home/media", then
// stops at "/".
std::string FindMediaDirectory(platform::Files& files) {
    std::string directory = files.CurrentDirectory();
    while (!directory.empty() && !IsRootDirectory(directory)) {
        const std::string candidate = directory + (directory.back() == '/' ? "" : "/") + "media";
        if (files.IsDirectory(candidate)) return candidate + "/";
        // A trailing slash is skipped, or the cut would only remove that slash: in "/a/b/" the
        // search starts at "b" and the cut leaves "/a".
        const std::size_t cut = directory.find_last_of('/', directory.back() == '/' ? directory.size() - 2 : std::string::npos);
        if (cut == std::string::npos) break;
        directory.resize(cut == 0 ? 1 : cut);
    }
    return "./";
}

SoundSystem::SoundSystem(const platform::Platform& platform)
    : files_(platform.files),
      searchDirectory_(platform.files ? FindMediaDirectory(*platform.files) : "./"),
      loader_(std::make_shared<ClipLoader>(platform.midi)),
      player_(platform.audio) {}

// Each turn copies the first name and lets the lock go before Stop and Unload, which lock the same
// non-recursive mutex. Unload erases the entry, so the loop moves on to the next one and ends.
SoundSystem::~SoundSystem() {
    for (;;) {
        std::string name;
        {
            std::lock_guard lock(tableMutex_);
            if (table_.empty()) break;
            name = table_.begin()->first;
        }
        Stop(name);
        Unload(name);
    }
    ShutdownPlayback();
}

void SoundSystem::TransformAfterRead(std::uint8_t*, std::size_t) {}

void SoundSystem::TraceRead(const std::string& line) {
    // The pointer is read once, so a TraceReadsTo(nullptr) between the test and the write cannot
    // turn it null here.
    if (std::FILE* out = trace_) std::fputs(line.c_str(), out);
}

std::string SoundSystem::Resolve(const std::string& path) const {
    return files_ ? files_->ResolveCase(path) : path;
}

std::vector<std::string> SoundSystem::SearchedDirectories() const {
    std::string current = files_ ? files_->CurrentDirectory() : ".";
    if (current.empty() || current.back() != '/') current += '/';
    std::vector<std::string> folders{current};
    auto add = [&folders](const std::string& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    };
    // "./" is the current directory under another spelling, which the comparison of strings in add
    // would not notice.
    if (searchDirectory_ != "./") add(searchDirectory_);
    for (const std::string& folder : fallbacks_) add(folder);
    return folders;
}

// An empty answer means either that the usual places hold the sound or that no folder does, so
// IsFound tests the usual places itself.
std::string SoundSystem::FallbackFor(const std::string& name) const {
    if (!files_ || files_->Exists(name) || files_->Exists(searchDirectory_ + name)) return {};
    for (const std::string& folder : fallbacks_) {
        if (files_->Exists(folder + name)) return folder;
    }
    return {};
}

bool SoundSystem::IsFound(const std::string& name) const {
    if (!files_) return false;
    return files_->Exists(name) || files_->Exists(searchDirectory_ + name) || !FallbackFor(name).empty();
}

// The caller gets its own reference, so the entry outlives the lock and even an Unload that erases
// it from the table.
std::shared_ptr<SoundEntry> SoundSystem::Find(const std::string& name) {
    std::lock_guard lock(tableMutex_);
    const auto it = table_.find(name);
    return it == table_.end() ? nullptr : it->second;
}

SoundFailure SoundSystem::Failure(const std::string& name) {
    const auto entry = Find(name);
    return entry ? entry->failure : SoundFailure{};
}

std::shared_ptr<const PcmBuffer> SoundSystem::Rendering(const std::string& name) {
    const auto entry = Find(name);
    if (!entry || !entry->clip || !entry->clip->IsMidi()) return nullptr;
    return loader_->Rendered(*entry->clip->MidiFile());
}

bool SoundSystem::Play(const std::string& name, bool primary, bool loop) {
    const auto entry = Find(name);
    if (!entry || !entry->clip) return false;
    SoundClip& clip = *entry->clip;
    std::shared_ptr<const PcmBuffer> rendering;
    if (clip.IsMidi()) {
        // Later secondary plays reuse the rendering kept in the entry, while a primary play asks
        // the loader each time and leaves the entry's alone.
        if (!primary && !entry->rendering) entry->rendering = loader_->Render(clip.MidiFile());
        rendering = primary ? loader_->Render(clip.MidiFile()) : entry->rendering;
        // A rendering that ended with nothing failed: the play fails as the play of a sound that
        // never loaded does. It is tried again once it has been let go.
        if (rendering->IsComplete() && rendering->Ready() == 0) return false;
    }
    clip.SetRepeats(loop ? SoundClip::kRepeatForever : 0);
    if (primary) player_.Stop(&clip);
    // A refused play leaves the previous tune's rendering in place. For WAVE and Ogg Vorbis the
    // rendering is null, so a primary play of one lets the previous tune's go.
    if (!player_.Play(entry->clip, primary, rendering)) return false;
    // The voice this play replaced is gone: its tune's rendering goes with it.
    if (primary) primaryRendering_ = std::move(rendering);
    return true;
}

void SoundSystem::Stop(const std::string& name) {
    const auto entry = Find(name);
    if (entry && entry->clip) player_.Stop(entry->clip.get());
}

void SoundSystem::StopAll() {
    std::vector<std::string> names;
    {
        // The names are copied first because Stop takes this mutex again through Find.
        std::lock_guard lock(tableMutex_);
        for (const auto& [name, entry] : table_) names.push_back(name);
    }
    for (const auto& name : names) Stop(name);
}

void SoundSystem::Unload(const std::string& name) {
    const auto entry = Find(name);
    if (!entry) return;
    if (entry->clip) player_.Stop(entry->clip.get());
    if (entry->decoder) {
        // A stream may be decoding on the read-ahead thread; it finishes before the decoder goes.
        const auto hold = entry->decoder->Hold();
        // The decoder reads through the entry's file, so it is cleared before the file is closed,
        // both under the hold.
        entry->decoder->Clear();
        entry->file.Close();
    } else {
        entry->file.Close();
    }
    if (entry->stream) {
        // The stream is counted and others may still refer to it, so it is closed explicitly;
        // Reset gives up only the entry's reference.
        static_cast<SoundStream*>(entry->stream.Get())->Close();
        entry->stream.Reset();
    }
    entry->clip.reset();
    // The lock is taken only now: a stream's read looks its sound up under it, so waiting for such
    // a read with the lock held would never end.
    std::lock_guard lock(tableMutex_);
    table_.erase(name);
}

bool SoundSystem::Recognise(SoundEntry& entry, std::uint64_t& declaredSize) {
    SoundFailure& failure = entry.failure;
    std::uint8_t magic[4];
    const long got = entry.file.Read(magic, sizeof magic);
    if (got < 0) return Fail(failure, SoundFault::Unreadable, SystemWords());
    if (got == 0) return Fail(failure, SoundFault::Empty);
    if (got != sizeof magic) return Fail(failure, SoundFault::CutShort);
    // Noted before the transform changes the bytes: a file that is a sound as it stands but not
    // after the transform is reported as NotInverted, not as NotASound.
    const bool plainSound = IsSoundMagic(magic);
    TransformAfterRead(magic, sizeof magic);
    if (std::memcmp(magic, "MThd", 4) == 0 || std::memcmp(magic, "RIFF", 4) == 0) {
        entry.kind = magic[0] == 'M' ? SoundKind::Midi : SoundKind::Wave;
        const std::int64_t size = entry.file.Size();
        // The four bytes read above are given back, so LoadEntry reads and transforms the file
        // from its start.
        if (size < 0 || entry.file.Seek(0, 0) != 0) return Fail(failure, SoundFault::Unreadable, SystemWords());
        declaredSize = static_cast<std::uint64_t>(size);
        return true;
    }
    if (std::memcmp(magic, "OggS", 4) != 0)
        return Fail(failure, plainSound ? SoundFault::NotInverted : SoundFault::NotASound);
    entry.kind = SoundKind::OggVorbis;
    entry.decoder = std::make_unique<OggDecoder>();
    if (entry.file.Seek(0, 0) != 0) return Fail(failure, SoundFault::Unreadable, SystemWords());
    if (!entry.decoder->Open(&entry.file, oggTransform_))
        return Fail(failure, SoundFault::Damaged, "no Ogg Vorbis stream in it");
    // This is the size of the decoded WAVE image, not of the file, so a small Ogg Vorbis file can
    // still exceed the streaming threshold.
    declaredSize = entry.decoder->Image().DeclaredSize();
    return true;
}

bool SoundSystem::Load(const std::string& name) {
    StopAll();
    // Callers unload a name before loading it again; a second load replaces the first.
    if (Find(name)) Unload(name);
    auto entry = std::make_shared<SoundEntry>();
    {
        std::lock_guard lock(tableMutex_);
        // The entry goes in before loading because a stream's reads find it by name during the
        // load; after a failure it stays for Failure to report.
        table_[name] = entry;
    }
    // The current directory and the media directory first, as the game always looked; a
    // fallback folder serves both opens of a sound found only there.
    const std::string fallback = FallbackFor(name);
    entry->path = fallback + name;
    if (!entry->path.empty() && entry->path.front() != '/' && files_) {
        const std::string current = files_->CurrentDirectory();
        if (!current.empty()) entry->path = current + (current.back() == '/' ? "" : "/") + entry->path;
    }
    if (LoadEntry(name, fallback, *entry)) return true;
    entry->failure.path = entry->path;
    return false;
}

void SoundSystem::Damaged(SoundDamage damage) {
    std::lock_guard lock(damageMutex_);
    for (const SoundDamage& kept : damage_) {
        // The seconds are not compared, so of two reports with the same path and loss the first
        // stays.
        if (kept.path == damage.path && kept.loss == damage.loss) return;
    }
    damage_.push_back(std::move(damage));
}

std::vector<SoundDamage> SoundSystem::TakeDamage() {
    std::lock_guard lock(damageMutex_);
    return std::exchange(damage_, {});
}

bool SoundSystem::LoadEntry(const std::string& name, const std::string& fallback, SoundEntry& entry) {
    SoundFailure& failure = entry.failure;
    errno = 0;
    if (!entry.file.Open(Resolve(fallback + name)))
        return Fail(failure, errno == ENOENT ? SoundFault::Missing : SoundFault::Unreadable, SystemWords());
    std::uint64_t declaredSize = 0;
    if (!Recognise(entry, declaredSize)) return false;
    // A sound of exactly 0x100000 bytes is still loaded into memory.
    entry.streamed = declaredSize > static_cast<std::uint64_t>(StreamThreshold) && entry.kind != SoundKind::Midi;

    std::shared_ptr<SoundClip> clip;
    SoundResult result = kSoundFail;
    if (entry.streamed) {
        auto* stream = new SoundStream(this, name);
        // Stored before it is opened, so that after a failed open or load Unload still finds the
        // stream and closes it.
        entry.stream = StreamRef(stream);
        errno = 0;
        if (!SoundSucceeded(stream->Open(Resolve((fallback.empty() ? searchDirectory_ : fallback) + name), loader_)))
            return Fail(failure, SoundFault::Unreadable, SystemWords());
        result = loader_->LoadFromStream(stream, clip, &failure);
        if (!SoundSucceeded(result)) return false;
        // A WAVE file's size is its declared size; an Ogg Vorbis file's stated length is what
        // its whole pages hold.
        const std::uint64_t end = static_cast<std::uint64_t>(clip->DataOffset()) + clip->DataSize();
        if (entry.kind == SoundKind::Wave && end > declaredSize) {
            // With data at offset 44, a stated size of 2000000 and a file of 1500000 bytes,
            // 1499956 bytes are held. The min keeps the unsigned subtraction from wrapping when
            // the data would start beyond the file's end.
            const std::uint64_t held = declaredSize - std::min<std::uint64_t>(clip->DataOffset(), declaredSize);
            Damaged({SoundLoss::CutShort, entry.path, StreamedSeconds(*clip, held)});
        } else if (entry.kind == SoundKind::OggVorbis && entry.decoder->IsCutShort()) {
            Damaged({SoundLoss::CutShort, entry.path, StreamedSeconds(*clip, clip->DataSize())});
        }
    } else {
        // The image starts as zeros, so a short read leaves a silent or empty tail, and only the
        // bytes really read are transformed.
        std::vector<std::uint8_t> image(static_cast<std::size_t>(declaredSize));
        OggImageEnd decoded = OggImageEnd::Whole;
        if (entry.kind == SoundKind::OggVorbis) {
            decoded = DecodeOggImage(*entry.decoder, image);
        } else {
            const long got = entry.file.Read(image.data(), image.size());
            if (got > 0) TransformAfterRead(image.data(), static_cast<std::size_t>(got));
        }
        entry.file.Close();
        if (decoded == OggImageEnd::Failed) return Fail(failure, SoundFault::Damaged, "damaged Ogg Vorbis data");
        result = loader_->LoadFromMemory(image.data(), image.size(), clip, &failure);
        if (!SoundSucceeded(result)) return false;
        // Tested first, so an image that is damaged is reported as that even when the loader also
        // finds it cut short. Either way the load succeeds with what there is.
        if (decoded == OggImageEnd::Damaged) {
            Damaged({SoundLoss::DamagedData, entry.path, MemorySeconds(*clip)});
        } else if (decoded == OggImageEnd::CutShort || result == kSoundCutShort) {
            Damaged({SoundLoss::CutShort, entry.path, MemorySeconds(*clip)});
        }
    }
    failure = SoundFailure{};
    // The clip is set only once everything has succeeded; until then Play refuses the name and
    // Stop passes it over.
    entry.clip = std::move(clip);
    return true;
}
