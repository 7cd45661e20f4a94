/*
 * Asks the window afresh on each call and stores nothing itself.
 */
#include "hub/hub_description.h"

#include "hub/hub_scene.h"

HubWindowView DescribeHub(const HubScene& hub) {
    const HubWindow* window = hub.Window();
    return window ? window->View() : HubWindowView{};
}
