/*
 * Checks that neighbouring quads of one texture reach the sink as a single run and that merging
 * them keeps the drawing order. AddQuad feeds a batch whose sink copies each run it is handed, and
 * the first test compares those copies with vertices worked out directly by MakeQuadVertices. Both
 * sides must use the same rectangle, corners, colour and texture size, so a change to AddQuad
 * needs the same change in that comparison.
 */
#include "platform/quad_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/quad_geometry.h"

namespace platform {
namespace {

// Holds copies of the vectors, so a run can still be inspected whatever the batch does with its
// own buffers after the call.
struct DrawnRun {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

class RecordingSink : public QuadBatch::Sink {
public:
    void DrawRun(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                 const std::vector<int>& indices) override {
        runs.push_back({texture, vertices, indices});
    }
    std::vector<DrawnRun> runs;
};

// Stand-ins for textures: only their addresses matter to the batch.
char textureA, textureB, textureC;
// The result must not be dereferenced, since it points at a single char. Any letter other than A
// or B gives the address of textureC.
SDL_Texture* Texture(char name) {
    return reinterpret_cast<SDL_Texture*>(name == 'A' ? &textureA : name == 'B' ? &textureB : &textureC);
}

// A quad per letter, placed by its position in the frame so that every quad differs.
void AddQuad(QuadBatch& batch, char texture, int position) {
    const float x = 10.0f * position;
    const PointF corners[4] = {{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}};
    // The position also sits in the low byte of the colour, which is blue, so a quad drawn with
    // its neighbour's colour fails the colour check.
    batch.Add(Texture(texture), RectI{0, 0, 8, 8}, corners, 0xFF000000u | static_cast<Argb>(position), 16, 16);
}

TEST(QuadBatchTest, EachRunOfOneTextureIsOneCallInOrder) {
    struct Case {
        std::string frame;                 // one texture letter per quad, in drawing order
        std::vector<std::string> expected;  // the runs handed over
    };
    const Case cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"AAAA", {"AAAA"}},
        {"AABBBA", {"AA", "BBB", "A"}},
        {"ABAB", {"A", "B", "A", "B"}},
        {"ABBCCCA", {"A", "BB", "CCC", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        RecordingSink sink;
        QuadBatch batch(sink);
        for (std::size_t i = 0; i < c.frame.size(); ++i) AddQuad(batch, c.frame[i], static_cast<int>(i));
        batch.Flush();
        // This has to stop the test on a mismatch, because the loop below indexes sink.runs by the
        // expected count.
        ASSERT_EQ(sink.runs.size(), c.expected.size());
        // Counts on across the runs, as AddQuad's positions do: in AABBBA the last run starts at
        // position 5.
        int position = 0;
        for (std::size_t r = 0; r < c.expected.size(); ++r) {
            const DrawnRun& run = sink.runs[r];
            const std::string& want = c.expected[r];
            EXPECT_EQ(run.texture, Texture(want[0])) << "run " << r;
            ASSERT_EQ(run.vertices.size(), want.size() * 4) << "run " << r;
            ASSERT_EQ(run.indices.size(), want.size() * 6) << "run " << r;
            // Each quad keeps its own geometry, in drawing order, its triangles pointing at it.
            for (std::size_t q = 0; q < want.size(); ++q, ++position) {
                const float x = 10.0f * position;
                const PointF corners[4] = {{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}};
                SDL_Vertex expected[4];
                MakeQuadVertices(RectI{0, 0, 8, 8}, corners, 0xFF000000u | static_cast<Argb>(position), 16, 16,
                                 expected);
                for (int v = 0; v < 4; ++v) {
                    const SDL_Vertex& got = run.vertices[q * 4 + v];
                    EXPECT_EQ(got.position.x, expected[v].position.x);
                    EXPECT_EQ(got.position.y, expected[v].position.y);
                    EXPECT_EQ(got.tex_coord.x, expected[v].tex_coord.x);
                    EXPECT_EQ(got.tex_coord.y, expected[v].tex_coord.y);
                    EXPECT_EQ(got.color.b, expected[v].color.b);
                }
                // Indices count from the start of their own run. The second quad of a run (q = 1)
                // expects 4, 5, 6, 4, 6, 7, however many quads earlier runs held.
                for (int i = 0; i < 6; ++i)
                    EXPECT_EQ(run.indices[q * 6 + i], static_cast<int>(q * 4) + kQuadIndices[i]);
            }
        }
    }
}

TEST(QuadBatchTest, DroppedQuadsAreNeverDrawnAndFlushingNothingDrawsNothing) {
    RecordingSink sink;
    QuadBatch batch(sink);
    batch.Flush();
    EXPECT_TRUE(sink.runs.empty());
    AddQuad(batch, 'A', 0);
    EXPECT_TRUE(batch.Holds(Texture('A')));
    EXPECT_FALSE(batch.Holds(Texture('B')));
    batch.Drop();
    EXPECT_FALSE(batch.Holds(Texture('A')));
    // Position 1 puts the left edge at 10, which tells this quad from the dropped one at 0.
    AddQuad(batch, 'A', 1);
    batch.Flush();
    batch.Flush();
    ASSERT_EQ(sink.runs.size(), 1u) << "a second flush hands nothing over again";
    ASSERT_EQ(sink.runs[0].vertices.size(), 4u) << "the dropped quad is not drawn";
    EXPECT_EQ(sink.runs[0].vertices[0].position.x, 10.0f);
    EXPECT_EQ(sink.runs[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

}  // namespace
}  // namespace platform
