/*
 * Mixes the playing clips into the output's buffer. Play, Stop and Shutdown change the voice list
 * while the mixer may be calling MixInto, so the list and the fading tails are guarded by mutex_.
 * A voice leaves in steps: Take moves it out under the lock, FadeOut renders the end of a sounding
 * primary voice, and Release cancels and frees it after the lock is gone. The mixer only marks
 * voices finished; a later Play, Stop or Shutdown removes them.
 */
#include "sound/clip_player.h"

#include <algorithm>

ClipPlayer::ClipPlayer(platform::AudioOutput* output) : output_(output) {
    if (output_) output_->AddSource(this);
}

ClipPlayer::~ClipPlayer() {
    Shutdown();
}

void ClipPlayer::Shutdown() {
    if (output_) output_->RemoveSource(this);
    // Keeps a second call, such as the destructor's after an explicit one, from removing the
    // source twice, and makes a later Play return before it creates a voice.
    output_ = nullptr;
    std::vector<std::unique_ptr<Voice>> gone;
    {
        std::lock_guard lock(mutex_);
        Take([](const Voice&) { return true; }, gone);
    }
    Release(gone);
    feeder_.Stop();
}

void ClipPlayer::Take(const std::function<bool(const Voice&)>& which, std::vector<std::unique_ptr<Voice>>& out) {
    // Stable, so the voices that stay keep their order. Moving the others out leaves null pointers
    // behind, which the erase drops.
    const auto kept = std::stable_partition(voices_.begin(), voices_.end(), [&](const auto& v) { return !which(*v); });
    for (auto it = kept; it != voices_.end(); ++it) out.push_back(std::move(*it));
    voices_.erase(kept, voices_.end());
}

bool ClipPlayer::Play(const std::shared_ptr<SoundClip>& clip, bool primary,
                      std::shared_ptr<const PcmBuffer> rendering) {
    if (!clip || (clip->IsMidi() && !rendering)) return false;
    // Nothing would ever mix the voice or let it end.
    if (!output_) return true;
    auto voice = std::make_unique<Voice>();
    voice->clip = clip;
    voice->primary = primary;
    voice->pcm = clip->IsMidi() ? std::move(rendering) : clip->Pcm();
    voice->repeats = clip->Repeats();
    if (clip->IsStreamed()) {
        ByteStream* copy = nullptr;
        // Each play reads through its own clone with its own position, so one clip can sound
        // several times at once.
        if (!SoundSucceeded(clip->Stream()->Clone(&copy))) return false;
        StreamRef source(copy);
        if (!SoundSucceeded(source->Seek(clip->DataOffset(), 0, nullptr))) return false;
        voice->feed = std::make_shared<StreamFeed>(std::move(source), clip->Format(), clip->DataOffset(),
                                                   clip->DataSize(), voice->repeats);
        feeder_.Add(voice->feed);
    }
    // Voices leave under the lock but go after it: stopping a stream's reading, letting go of
    // a clip or a stream may wait for a decoder, free memory or close a file, none of which the
    // mixer may wait for.
    std::vector<std::unique_ptr<Voice>> gone;
    {
        std::lock_guard lock(mutex_);
        // A secondary play only sweeps out finished voices; a primary one also takes the primary
        // voice it replaces.
        Take([primary](const Voice& v) { return v.finished || (primary && v.primary); }, gone);
        FadeOut(gone);
        voices_.push_back(std::move(voice));
    }
    Release(gone);
    return true;
}

void ClipPlayer::Stop(const SoundClip* clip) {
    std::vector<std::unique_ptr<Voice>> gone;
    {
        std::lock_guard lock(mutex_);
        Take([clip](const Voice& v) { return v.finished || v.clip.get() == clip; }, gone);
        FadeOut(gone);
    }
    Release(gone);
}

void ClipPlayer::FadeOut(std::vector<std::unique_ptr<Voice>>& gone) {
    // Played-out tails are dropped here, not in MixUnscaled, which only moves their positions on.
    std::erase_if(tails_, [](const Tail& t) { return t.position >= t.samples.size(); });
    if (!output_) return;
    for (auto& voice : gone) {
        if (!voice->primary || voice->finished) continue;
        Tail tail;
        // Zeroed because mixing adds; whatever is not yet read or rendered stays silent.
        tail.samples.assign(kStopRampFrames * 2, 0);
        if (voice->feed) {
            voice->feed->MixInto(tail.samples.data(), kStopRampFrames, false);
        } else {
            MixMemory(*voice, tail.samples.data(), kStopRampFrames, false);
        }
        for (int frame = 0; frame < kStopRampFrames; ++frame) {
            // Gain runs from 220 down to 1, so the first frame joins the old sound at full level.
            // A steady 8800 becomes 8800 at frame 0, 4400 at frame 110 and 40 at frame 219.
            const int gain = kStopRampFrames - frame;
            for (int channel = 0; channel < 2; ++channel) {
                std::int32_t& sample = tail.samples[static_cast<std::size_t>(frame * 2 + channel)];
                sample = sample * gain / kStopRampFrames;
            }
        }
        tails_.push_back(std::move(tail));
    }
}

void ClipPlayer::Release(std::vector<std::unique_ptr<Voice>>& gone) {
    for (auto& voice : gone) {
        if (voice->feed) voice->feed->Cancel();
    }
    gone.clear();
}

bool ClipPlayer::MixTail(const PcmBuffer& pcm, std::size_t& position, std::int32_t* mix, int frames) {
    int done = 0;
    while (done < frames) {
        std::size_t count = 0;
        const std::int16_t* from = pcm.Frames(position, static_cast<std::size_t>(frames - done), count);
        if (count == 0) {
            // Not rendered yet: the tail keeps time in silence rather than fall behind.
            if (!pcm.IsComplete()) position += static_cast<std::size_t>(frames - done);
            break;
        }
        std::int32_t* to = mix + done * 2;
        for (std::size_t i = 0; i < count * 2; ++i) to[i] += from[i];
        position += count;
        done += static_cast<int>(count);
    }
    // Until the buffer is complete, Ready is only how far the rendering has got, so reaching it
    // does not end the tail.
    return pcm.IsComplete() && position >= pcm.Ready();
}

void ClipPlayer::MixMemory(Voice& voice, std::int32_t* mix, int frames, bool mayWait) {
    const PcmBuffer& pcm = *voice.pcm;
    // Earlier tails come first: one added in the loop below is mixed there for the rest of this
    // buffer and would otherwise sound twice.
    std::erase_if(voice.tails, [&](std::size_t& tail) { return MixTail(pcm, tail, mix, frames); });
    int done = 0;
    while (done < frames) {
        // Where this pass ends, once known: the loop point while repeats remain, else the end.
        const bool complete = pcm.IsComplete();
        // Read after `complete`: once that is true, the loop point and the length no longer
        // change.
        const std::size_t loop = pcm.LoopFrames();
        // With 2 repeats, a loop point at 1000 and 1200 frames in all, two passes end at 1000 and
        // the third runs on to 1200.
        const std::size_t end = voice.repeats > 0 ? loop : (complete ? pcm.Ready() : 0);
        const bool endKnown = voice.repeats > 0 ? (loop > 0 || complete) : complete;
        if (endKnown && voice.position >= end) {
            // A complete buffer without a loop point gives an end of 0; going round again would
            // never mix a frame.
            if (voice.repeats == 0 || end == 0) {
                voice.finished = true;
                return;
            }
            if (voice.repeats != SoundClip::kRepeatForever) --voice.repeats;
            // What was rendered past the loop point rings on over the next pass.
            std::size_t tail = end;
            if (!MixTail(pcm, tail, mix + done * 2, frames - done)) voice.tails.push_back(tail);
            voice.position = 0;
            continue;
        }
        const std::size_t most = std::min<std::size_t>(static_cast<std::size_t>(frames - done),
                                                       endKnown ? end - voice.position : PcmBuffer::kMostFrames);
        std::size_t count = 0;
        const std::int16_t* from = pcm.Frames(voice.position, most, count);
        if (count == 0) {
            // Not made yet: a device pull leaves a gap rather than skip ahead.
            if (!mayWait || !pcm.WaitBeyond(voice.position)) return;
            // The end is worked out anew, as the rendering may have reached its loop point or
            // finished during the wait.
            continue;
        }
        std::int32_t* to = mix + done * 2;
        for (std::size_t i = 0; i < count * 2; ++i) to[i] += from[i];
        voice.position += count;
        done += static_cast<int>(count);
    }
}

void ClipPlayer::SetVolume(int percent) { volume_ = std::clamp(percent, 0, 100); }

void ClipPlayer::MixInto(std::int32_t* mix, int frames, bool mayWait) {
    const int volume = volume_;
    if (volume == 100) {
        MixUnscaled(mix, frames, mayWait);
        return;
    }
    // `mix` may already hold other players' sound, which this volume must not touch, so the
    // player's own sum is made apart.
    unscaled_.assign(static_cast<std::size_t>(frames) * 2, 0);
    MixUnscaled(unscaled_.data(), frames, mayWait);
    for (std::size_t i = 0; i < unscaled_.size(); ++i) mix[i] += unscaled_[i] * volume / 100;
}

void ClipPlayer::MixUnscaled(std::int32_t* mix, int frames, bool mayWait) {
    std::lock_guard lock(mutex_);
    for (Tail& tail : tails_) {
        // Counted in samples, two to a frame: a tail of 440 gives 256 to a pull of 128 frames,
        // then its last 184.
        const std::size_t count = std::min(tail.samples.size() - tail.position, static_cast<std::size_t>(frames) * 2);
        for (std::size_t i = 0; i < count; ++i) mix[i] += tail.samples[tail.position + i];
        tail.position += count;
    }
    for (auto& voice : voices_) {
        if (voice->finished) continue;
        if (voice->feed) {
            if (!voice->feed->MixInto(mix, frames, mayWait)) voice->finished = true;
        } else {
            MixMemory(*voice, mix, frames, mayWait);
        }
    }
}
