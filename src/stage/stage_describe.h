#pragma once
#include <string>

class StageScene;

// The stage's fields of a replay state line: ",\"area\":..." (with the pause panel's row while
// it is shown) up to the counts of objects.
std::string DescribeStage(const StageScene& stage);
