// Runs the real game on the headless platform up to one frame, then measures how the text and the
// notes of that frame stand out from what is drawn behind them, from the frame's display list.
//
// Text: every text quad (a line of the system font, or a glyph of the bitmap sheet) is found by
// its texture. A line's "behind" is the frame drawn without any text; its colour as seen is the
// frame with the line drawn as a solid block of its colour (other text left out), so a panel
// laid over the text counts the way the player sees it. Each is the per-channel median over the line's box.
// Notes: every note quad; the background is the frame without notes or their shadows, its median
// over the note's box; the note's core and edge are the lightest and darkest quarter of the
// note picture's opaque pixels, tinted by the quad's colour.
//
// Writes one line per measured item to the --out file (the game has its own lines on standard output):
//   text X0 Y0 X1 Y1 colour=RRGGBB seen=RRGGBB behind=RRGGBB ratio=R on_black=R on_white=R
// (on_black, on_white: the same line with the town's picture replaced by a plain black or white one)
//   note X0 Y0 X1 Y1 tint=RRGGBB core=RRGGBB edge=RRGGBB behind=RRGGBB core_ratio=R edge_ratio=R best=R
// (best: the larger of the tint's and black's contrast with the background, what any picture could give)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_runner.h"
#include "platform/headless/headless_platform.h"
#include "progress/save_file.h"
#include "replay_script.h"
#include "stage/stage_scene.h"

namespace {

using platform::Argb;
using platform::DisplayListRenderer;
using platform::Image;

struct Options {
    std::string data;    // the folder holding picture/ (the game's executable folder)
    std::string dir;     // the run's current folder
    std::string script;
    int frame = 0;
    unsigned seed = 7;
    int loadSlot = -1;
    int startArea = 0;
    std::string shot;    // the frame as shown
    std::string bare;    // the frame without the measured items
    std::string out;     // where the measurements go
    bool notes = false;
    int clearedAt = 0;   // the final creature counts as defeated from this frame on (after the title)
};

using Rgb = std::array<int, 3>;

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c) { return 0.2126 * Linear(c[0]) + 0.7152 * Linear(c[1]) + 0.0722 * Linear(c[2]); }

double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Hex(const Rgb& c) {
    char s[8];
    std::snprintf(s, sizeof s, "%02X%02X%02X", c[0], c[1], c[2]);
    return s;
}

Rgb OfArgb(Argb c) { return {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)}; }

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

Box BoundsOf(const DisplayListRenderer::Quad& q) {
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const auto& p : q.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Box b{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
          static_cast<int>(std::ceil(y1))};
    b.x0 = std::clamp(b.x0, 0, 1024);
    b.x1 = std::clamp(b.x1, 0, 1024);
    b.y0 = std::clamp(b.y0, 0, 768);
    b.y1 = std::clamp(b.y1, 0, 768);
    return b;
}

Rgb MedianIn(const Image& image, const Box& box) {
    std::array<std::vector<int>, 3> channels;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            for (int c = 0; c < 3; ++c)
                channels[c].push_back(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c]);
    Rgb out{};
    for (int c = 0; c < 3; ++c) {
        auto& v = channels[c];
        if (v.empty()) continue;
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        out[c] = v[v.size() / 2];
    }
    return out;
}

// A texture of a system-font line: white glyphs whose coverage is in alpha, so not all opaque.
bool IsFontLine(const Image& t) {
    bool seeThrough = false;
    for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
        if (t.rgba[i + 3] == 0) {
            seeThrough = true;
            continue;
        }
        if (t.rgba[i] != 255 || t.rgba[i + 1] != 255 || t.rgba[i + 2] != 255) return false;
        if (t.rgba[i + 3] < 255) seeThrough = true;
    }
    return seeThrough;
}

// A glyph of the bitmap font: a 32 x 32 cell of the 512 x 512 sheet of 16 x 16 cells.
bool IsSheetGlyph(const Image& t, const DisplayListRenderer::Quad& q) {
    return t.width == 512 && t.height == 512 && q.source.right - q.source.left == 32 &&
           q.source.bottom - q.source.top == 32 && q.source.left % 32 == 0 && q.source.top % 32 == 0;
}

bool IsNote(const Image& t) { return t.width == 64 && t.height == 64; }

// One line of text: the quads drawing it (one font line, or a run of glyphs in one colour).
struct TextLine {
    std::vector<std::size_t> quads;
    Box box;
    Argb colour = 0;
};

class Measurer {
public:
    explicit Measurer(DisplayListRenderer& renderer) : r_(renderer), frame_(renderer.LastFrame()) {
        Image solid;
        solid.width = solid.height = 8;
        solid.rgba.assign(8 * 8 * 4, 255);
        solid_ = r_.CreateTexture(std::move(solid));
    }

    // The frame with the quads for which keep(i) is false left out and those for which
    // solid(i) is true drawn as plain rectangles of their colour.
    // backdrop: when not 0, the town's picture is replaced by a plain rectangle of this colour.
    template <class Keep, class Solid>
    Image Draw(Keep keep, Solid solid, Argb backdrop = 0) {
        r_.Clear(frame_.clearColour);
        for (std::size_t i = 0; i < frame_.quads.size(); ++i) {
            if (!keep(i)) continue;
            const auto& q = frame_.quads[i];
            const Image* t = Texture(i);
            if (backdrop && t && t->width == 1024 && t->height == 768)
                r_.DrawQuad(solid_, platform::RectI{0, 0, 8, 8}, q.corners.data(), backdrop);
            else if (solid(i)) r_.DrawQuad(solid_, platform::RectI{0, 0, 8, 8}, q.corners.data(), q.colour);
            else r_.DrawQuad(q.texture, q.source, q.corners.data(), q.colour);
        }
        Image out;
        r_.ReadFrame(out);
        r_.Present();
        return out;
    }

    const DisplayListRenderer::Frame& Frame() const { return frame_; }
    const Image* Texture(std::size_t quad) const { return r_.TexturePixels(frame_.quads[quad].texture); }

private:
    DisplayListRenderer& r_;
    const DisplayListRenderer::Frame frame_;
    platform::TextureId solid_ = 0;
};

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

bool Save(platform::HeadlessPlatform& hp, const Image& image, const std::string& path) {
    return path.empty() || hp.SavePng(image, path);
}

std::vector<TextLine> FindTextLines(const Measurer& m) {
    std::vector<TextLine> lines;
    const auto& quads = m.Frame().quads;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const Image* t = m.Texture(i);
        if (!t) continue;
        const auto& q = quads[i];
        if (IsFontLine(*t)) {
            lines.push_back({{i}, BoundsOf(q), q.colour});
        } else if (IsSheetGlyph(*t, q)) {
            const Box b = BoundsOf(q);
            // A glyph continues the line before it when it follows it on the same row, in the same colour.
            if (!lines.empty() && lines.back().colour == q.colour && lines.back().box.y0 == b.y0 &&
                std::abs(b.x0 - lines.back().box.x1) < 32 && IsSheetGlyph(*m.Texture(lines.back().quads.back()), quads[lines.back().quads.back()])) {
                lines.back().quads.push_back(i);
                lines.back().box.x1 = std::max(lines.back().box.x1, b.x1);
            } else {
                lines.push_back({{i}, b, q.colour});
            }
        }
    }
    std::erase_if(lines, [](const TextLine& l) { return l.box.Empty(); });
    return lines;
}

int MeasureText(platform::HeadlessPlatform& hp, const Options& o) {
    const File out(std::fopen(o.out.c_str(), "w"));
    if (!out) return 1;
    Measurer m(hp.Renderer());
    const std::vector<TextLine> lines = FindTextLines(m);
    std::vector<bool> isText(m.Frame().quads.size(), false);
    for (const auto& l : lines)
        for (std::size_t q : l.quads) isText[q] = true;
    const Image shown = m.Draw([](std::size_t) { return true; }, [](std::size_t) { return false; });
    // Lines whose boxes do not meet are drawn solid together: one picture serves them all.
    std::vector<int> group(lines.size(), 0);
    int groups = 0;
    for (std::size_t a = 0; a < lines.size(); ++a) {
        for (int g = 0;; ++g) {
            bool meets = false;
            for (std::size_t b = 0; b < a && !meets; ++b)
                meets = group[b] == g && lines[a].box.x0 < lines[b].box.x1 && lines[b].box.x0 < lines[a].box.x1 &&
                        lines[a].box.y0 < lines[b].box.y1 && lines[b].box.y0 < lines[a].box.y1;
            if (meets) continue;
            group[a] = g;
            groups = std::max(groups, g + 1);
            break;
        }
    }
    std::vector<int> groupOfQuad(m.Frame().quads.size(), -1);
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t q : lines[l].quads) groupOfQuad[q] = group[l];
    // Over the town's picture, then over a plain black and a plain white one: the best any
    // picture could do for a line.
    const Argb backdrops[3] = {0, 0xFF000000u, 0xFFFFFFFFu};
    std::vector<Rgb> seen[3], behind[3];
    for (int b = 0; b < 3; ++b) {
        const Image under = m.Draw([&](std::size_t i) { return !isText[i]; }, [](std::size_t) { return false; }, backdrops[b]);
        if (b == 0 && (!Save(hp, shown, o.shot) || !Save(hp, under, o.bare))) return 1;
        for (const auto& l : lines) behind[b].push_back(MedianIn(under, l.box));
        seen[b].resize(lines.size());
        for (int g = 0; g < groups; ++g) {
            const Image solid = m.Draw([&](std::size_t i) { return !isText[i] || groupOfQuad[i] == g; },
                                       [&](std::size_t i) { return isText[i]; }, backdrops[b]);
            for (std::size_t l = 0; l < lines.size(); ++l)
                if (group[l] == g) seen[b][l] = MedianIn(solid, lines[l].box);
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        std::fprintf(out.get(), "text %d %d %d %d colour=%s seen=%s behind=%s ratio=%.2f on_black=%.2f on_white=%.2f\n", l.box.x0,
                     l.box.y0, l.box.x1, l.box.y1, Hex(OfArgb(l.colour)).c_str(), Hex(seen[0][i]).c_str(), Hex(behind[0][i]).c_str(),
                     Contrast(seen[0][i], behind[0][i]), Contrast(seen[1][i], behind[1][i]), Contrast(seen[2][i], behind[2][i]));
    }
    return 0;
}

// The lightest and darkest quarter of the picture's opaque pixels, by luminance.
std::pair<Rgb, Rgb> CoreAndEdge(const Image& t) {
    std::vector<Rgb> opaque;
    for (std::size_t i = 0; i < t.rgba.size(); i += 4)
        if (t.rgba[i + 3] >= 224) opaque.push_back({t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]});
    if (opaque.empty()) return {};
    std::sort(opaque.begin(), opaque.end(), [](const Rgb& a, const Rgb& b) { return Luminance(a) < Luminance(b); });
    const std::size_t quarter = std::max<std::size_t>(1, opaque.size() / 4);
    const auto median = [](std::vector<Rgb> part) {
        Image strip;
        strip.width = static_cast<int>(part.size());
        strip.height = 1;
        for (const Rgb& c : part) strip.rgba.insert(strip.rgba.end(), {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                                                       static_cast<std::uint8_t>(c[2]), 255});
        return MedianIn(strip, {0, 0, strip.width, 1});
    };
    return {median({opaque.end() - static_cast<long>(quarter), opaque.end()}),
            median({opaque.begin(), opaque.begin() + static_cast<long>(quarter)})};
}

Rgb Tinted(const Rgb& c, Argb tint) {
    const Rgb t = OfArgb(tint);
    return {c[0] * t[0] / 255, c[1] * t[1] / 255, c[2] * t[2] / 255};
}

int MeasureNotes(platform::HeadlessPlatform& hp, const Options& o) {
    const File out(std::fopen(o.out.c_str(), "w"));
    if (!out) return 1;
    Measurer m(hp.Renderer());
    const auto& quads = m.Frame().quads;
    std::vector<bool> isNote(quads.size(), false);
    for (std::size_t i = 0; i < quads.size(); ++i)
        if (const Image* t = m.Texture(i)) isNote[i] = IsNote(*t);
    const Image bare = m.Draw([&](std::size_t i) { return !isNote[i]; }, [](std::size_t) { return false; });
    const Image shown = m.Draw([](std::size_t) { return true; }, [](std::size_t) { return false; });
    if (!Save(hp, shown, o.shot) || !Save(hp, bare, o.bare)) return 1;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto& q = quads[i];
        // Shadows are black; a note all but faded out at the end of its life is not measured.
        if (!isNote[i] || (q.colour & 0xFFFFFFu) == 0 || (q.colour >> 24) < 0x80) continue;
        const Box box = BoundsOf(q);
        if (box.Empty()) continue;
        const auto [core, edge] = CoreAndEdge(*m.Texture(i));
        const Rgb tc = Tinted(core, q.colour), te = Tinted(edge, q.colour), behind = MedianIn(bare, box);
        // The most any note picture could give under this tint: a pure white part shows the tint
        // itself, a black part stays black.
        const double best = std::max(Contrast(OfArgb(q.colour), behind), Contrast({0, 0, 0}, behind));
        std::fprintf(out.get(), "note %d %d %d %d tint=%s core=%s edge=%s behind=%s core_ratio=%.2f edge_ratio=%.2f best=%.2f\n", box.x0,
                     box.y0, box.x1, box.y1, Hex(OfArgb(q.colour)).c_str(), Hex(tc).c_str(), Hex(te).c_str(), Hex(behind).c_str(),
                     Contrast(tc, behind), Contrast(te, behind), best);
    }
    return 0;
}

class ProbeObserver : public FrameObserver {
public:
    ProbeObserver(const Options& o, const ReplayScript& script, platform::HeadlessPlatform& hp)
        : o_(o), script_(script), hp_(hp) {}

    bool BeforeFrame(GameApp& app, int frame) override {
        if (frame == 1 && o_.loadSlot >= 0) {
            if (app.Saves().Read(o_.loadSlot, *app.profile, app.Instruments(), app.PictureBooks()) != SaveRead::Loaded) {
                std::fprintf(stderr, "contrast_probe: cannot load save slot %d\n", o_.loadSlot);
                failed = true;
                return false;
            }
            app.session.introPending = false;
            app.session.saveSlot = o_.loadSlot;
        }
        if (frame == 1 && o_.startArea > 0) {
            app.LoadButtonFile();
            app.SetScene(std::make_unique<StageScene>(app.Context(), o_.startArea, StageScene::Opening::Normal));
        }
        // The title forgets a cleared game; the town built after it shows the painter's girl.
        if (o_.clearedAt > 0 && frame >= o_.clearedAt) app.session.gameCleared = true;
        const FrameInput input = script_.InputFor(frame);
        hp_.Keyboard().ReleaseAll();
        for (int key : input.keys) hp_.Keyboard().SetKey(key, true);
        return true;
    }

    // The frame is measured while the game still holds its textures.
    bool AfterFrame(GameApp&, int frame) override {
        hp_.Audio().PullMilliseconds(15);
        if (frame < o_.frame) return true;
        measured = true;
        status = o_.notes ? MeasureNotes(hp_, o_) : MeasureText(hp_, o_);
        return false;
    }

    bool failed = false;
    bool measured = false;
    int status = 1;

private:
    const Options& o_;
    const ReplayScript& script_;
    platform::HeadlessPlatform& hp_;
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "contrast_probe: %s\nusage: contrast_probe text|notes --data DIR --dir DIR --frame N [--script FILE] "
                 "--out FILE [--seed N] [--load SLOT] [--start N] [--cleared N] [--shot FILE.png] [--bare FILE.png]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no mode");
    const std::string mode = argv[1];
    if (mode != "text" && mode != "notes") return Usage("mode is text or notes");
    Options o;
    o.notes = mode == "notes";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--data") o.data = value;
        else if (arg == "--dir") o.dir = value;
        else if (arg == "--script") o.script = value;
        else if (arg == "--frame") o.frame = std::atoi(value.c_str());
        else if (arg == "--seed") o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (arg == "--load") o.loadSlot = std::atoi(value.c_str());
        else if (arg == "--start") o.startArea = std::atoi(value.c_str());
        else if (arg == "--shot") o.shot = value;
        else if (arg == "--bare") o.bare = value;
        else if (arg == "--out") o.out = value;
        else if (arg == "--cleared") o.clearedAt = std::atoi(value.c_str());
        else return Usage(("unknown option " + arg).c_str());
    }
    if (o.data.empty() || o.dir.empty() || o.out.empty() || o.frame < 1)
        return Usage("--data, --dir, --out and --frame are needed");
    ReplayScript script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!in || !script.Parse(text.str(), error)) return Usage(("bad script: " + error).c_str());
    }
    std::error_code entered;
    std::filesystem::current_path(o.dir, entered);
    if (entered) return Usage("cannot enter --dir");

    platform::HeadlessPlatform hp;
    hp.Files().SetExecutableDirectory(o.data);
    ProbeObserver observer(o, script, hp);
    RunOptions run;
    run.seeded = true;
    run.seed = o.seed;
    run.observer = &observer;
    run.playerFolder = std::filesystem::current_path().string() + "/";
    const RunOutcome outcome = RunGame(hp.Services(), run);
    if (observer.failed || outcome.failed) {
        std::fprintf(stderr, "contrast_probe: the run failed: %s\n", outcome.errorText.c_str());
        return 1;
    }
    if (!observer.measured) {
        std::fprintf(stderr, "contrast_probe: the game ended before frame %d\n", o.frame);
        return 1;
    }
    return observer.status;
}
