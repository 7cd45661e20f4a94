#pragma once
#include "hub/hub_window.h"

class HubScene;

// What the town shows, for the replay runner's state lines: the window on screen with its
// state, its talk line and its list. A town without a window describes an empty view.
HubWindowView DescribeHub(const HubScene& hub);
