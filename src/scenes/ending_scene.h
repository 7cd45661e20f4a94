#pragma once
#include "scenes/phased_scene.h"

enum class EndingPhase : int { FadeIn = 0, SlideShow = 1, TheEnd = 2, FadeOut = 11 };

// The closing slide show over the ending tune: the mended picture books two at a time in
// opposite corners, the poet shrinking away into the distance, and one line of text at a time
// (the poet's words, the staff roll, the narrator), then "THE END".
class EndingScene : public PhasedScene<EndingPhase, EndingPhase::SlideShow> {
public:
    static constexpr int kLineFrames = 550;
    static constexpr int kBookFrames = 1100;
    static constexpr int kLineCount = 20;
    static constexpr int kTheEndLine = 19;

    explicit EndingScene(const SceneContext& context);

    SceneCode UpdateScene() override;
    void DrawScene(int level) override;
    const char* KindName() const override { return "ending"; }
    HelpTopic Topic() const override { return HelpTopic::Ending; }

    // The Shift-JIS text of line i; empty outside 0..19.
    static const char* Line(int i);
    // Brightness of the current book at frame a of its 1,100.
    static int BookGrey(int a);

    int pictureIndex = 0;
    int lineIndex = 0;
    int animationFrames = 0;

private:
    void DrawBooks();
    void DrawPoet();
};

// For the replay runner's state lines: the text line and the picture book on show.
struct EndingView {
    int endingLine = 0;
    int endingPicture = 0;
};
EndingView DescribeEnding(const EndingScene& ending);
