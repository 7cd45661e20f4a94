#pragma once

// The guide's talk lines, indices of his table of texts. His menu entries carry the line they
// show, and the save and load screen says its results in them.
enum GuideLine : int {
    kGuideGreeting,
    kGuideWhatToDo,
    kGuideWhereTo,
    // An empty box.
    kGuideBlank,
    kGuideTakeCare,
    kGuideQuitAsk,
    kGuideBye,
    kGuideNoFile,
    kGuideFailed,
    kGuideSaved,
    kGuideLoaded,
    kGuideLineCount,
};
