/*
 * Turns the tune and effect recipes into ".sts" files, one job for each recipe. A tune is composed
 * into a score, then either written as MIDI or rendered, levelled, limited and stored as Ogg or
 * wave; an effect is synthesised and stored at the level it comes with. GenerateSounds finds the
 * soundfont, makes the folder and prepares the synthesiser before the workers start. The workers
 * share a job index, a failure flag and the error text.
 */
#include "sounds.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "composer.h"
#include "effects.h"
#include "fluid_render.h"
#include "midi_file.h"
#include "ogg_file.h"
#include "sts_file.h"
#include "tunes.h"
#include "wave_file.h"

namespace assetgen {
namespace {

// Every tune plays at about this level (RMS, dB below full scale), with its peaks at most at the
// ceiling (-4 dBFS): the mixer adds the effects over it and must not run out of room. The MIDI
// tunes, which the game's synthesiser renders, reach it by the trims of their styles.
constexpr double kTuneLevel = -20.75;
constexpr float kTunePeakCeiling = 0.63f;
constexpr float kTuneOggQuality = 0.3f;
constexpr float kEffectOggQuality = 0.4f;
constexpr int kWorkers = 2;

const char* const kSoundfonts[] = {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};

std::string FindSoundfont() {
    for (const char* path : kSoundfonts) {
        std::error_code ignored;
        // This overload reports through the error code instead of throwing, so a path that cannot
        // be examined counts as absent and the next one is tried.
        if (std::filesystem::is_regular_file(path, ignored)) return path;
    }
    return {};
}

std::string PathFor(const std::string& outDir, const std::string& name) {
    return (std::filesystem::path(outDir) / (name + ".sts")).string();
}

bool StorePcm(const std::string& path, const Pcm& pcm, SoundFormat format, float quality, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (format == SoundFormat::Ogg) {
        if (!WriteOggFile(pcm, quality, bytes, error)) return false;
    } else {
        // Any format but Ogg is stored as a wave file here, and the quality is then ignored.
        bytes = WriteWaveFile(pcm);
    }
    return WriteStsFile(path, bytes, error);
}

bool MakeTune(const TuneRecipe& recipe, const std::string& outDir, const std::string& soundfont,
              std::string& error) {
    Score score;
    if (!Compose(recipe.style(), score, error)) return false;
    const std::string path = PathFor(outDir, recipe.name);
    // MIDI tunes leave before the level steps, so their loudness has to be right in the score
    // already.
    if (recipe.format == SoundFormat::Midi) return WriteStsFile(path, WriteMidiFile(score, recipe.midiFormat), error);
    Pcm pcm;
    if (!RenderScore(score, soundfont, pcm, error)) return false;
    // The ceiling is full scale here, not kTunePeakCeiling, so a few loud peaks hold the tune down
    // less; LimitPeaks then lowers those peaks alone.
    SetLevel(pcm, kTuneLevel, 1.0f);
    LimitPeaks(pcm, kTunePeakCeiling);
    return StorePcm(path, pcm, recipe.format, kTuneOggQuality, error);
}

bool MakeEffect(const EffectRecipe& recipe, const std::string& outDir, std::string& error) {
    return StorePcm(PathFor(outDir, recipe.name), recipe.synthesise(), recipe.format, kEffectOggQuality, error);
}

// Runs the jobs on a few threads, the slowest (rendered tunes) first; stops at the first failure.
bool RunJobs(const std::vector<std::function<bool(std::string&)>>& jobs, std::string& error) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto worker = [&] {
        // Each fetch hands an index to one worker only, in list order. After a failure a worker
        // stops at its next check, but a job already running goes on to its end.
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            std::string message;
            if (jobs[i](message)) continue;
            std::lock_guard<std::mutex> hold(errorLock);
            // exchange returns the old flag, so the first failure to get here sets the error and a
            // later one is dropped.
            if (!failed.exchange(true)) error = message;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kWorkers; ++t) threads.emplace_back(worker);
    // The jobs and the worker refer to locals of the callers, so both threads must end before this
    // returns.
    for (std::thread& t : threads) t.join();
    return !failed;
}

}  // namespace

bool GenerateSounds(const std::string& outDir, std::string& error) {
    const std::string soundfont = FindSoundfont();
    if (soundfont.empty()) {
        error = std::string("the General MIDI soundfont is missing (looked for ") + kSoundfonts[0] + " and " +
                kSoundfonts[1] + "); install timgm6mb-soundfont";
        return false;
    }
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    if (made) {
        error = "cannot create " + outDir + ": " + made.message();
        return false;
    }
    // Called once on this thread, before any worker exists.
    PrepareSynthesiser();

    std::vector<std::function<bool(std::string&)>> jobs;
    // The recipe is copied into the job, while outDir and soundfont are held by reference and must
    // outlive RunJobs.
    for (const TuneRecipe& tune : TuneRecipes())
        if (tune.format != SoundFormat::Midi)
            jobs.push_back([&, tune](std::string& e) { return MakeTune(tune, outDir, soundfont, e); });
    for (const TuneRecipe& tune : TuneRecipes())
        if (tune.format == SoundFormat::Midi)
            jobs.push_back([&, tune](std::string& e) { return MakeTune(tune, outDir, soundfont, e); });
    for (const EffectRecipe& effect : EffectRecipes())
        jobs.push_back([&, effect](std::string& e) { return MakeEffect(effect, outDir, e); });
    return RunJobs(jobs, error);
}

}  // namespace assetgen
