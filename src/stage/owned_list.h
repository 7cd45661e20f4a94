#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// The owner lists of a stage: ordered, owning, appended at the end. Passes that may remove walk
// from the last object to the first, so a removal never skips or repeats one.
template <typename T>
using OwnedList = std::vector<std::unique_ptr<T>>;

// Destroys the object at index i and closes the gap, keeping the order of the others.
template <typename T>
void RemoveAt(OwnedList<T>& list, std::size_t i) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}
