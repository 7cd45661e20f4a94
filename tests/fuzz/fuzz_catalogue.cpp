// A language's catalogue, as a translator (or a damaged disk) may leave it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lang/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Catalogue::Read read = Catalogue::Parse(text, "fuzz.po");
    // Every problem names the file: a line's ("fuzz.po:3: ...") or the whole file's.
    for (const std::string& problem : read.problems)
        if (problem.rfind("fuzz.po", 0) != 0) std::abort();
    // Whatever it holds, a lookup of any text answers.
    (void)read.catalogue.Find(text.substr(0, 16));
    return 0;
}
