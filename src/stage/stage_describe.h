#pragma once
#include <string>

class StageScene;

// The stage's fields of a replay state line: ",\"area\":..." up to the counts of objects.
std::string DescribeStage(const StageScene& stage);
