/*
 * Finds the translated texts of one language by trying the executable's folder and then the
 * installed data folder, and hands the bytes of the first file found to Catalogue::Parse. Only a
 * missing file moves the search on; whatever else happens in a folder ends it there. Each failure
 * met here comes back as an empty catalogue with one problem line for the caller to print.
 */
#include "app/catalogue_file.h"

#include <string>
#include <vector>

#include "app/data_folders.h"
#include "lang/terminal_text.h"
#include "platform/files.h"

namespace {
// Far above any catalogue of the game's texts; a bigger file is not one.
constexpr std::size_t kLargestCatalogue = 4u << 20;
}  // namespace

Catalogue::Read ReadCatalogueFile(platform::Files& files, Language language) {
    const DataFolders folders(files);
    const std::string name = std::string("lang/") + LanguageCode(language) + ".po";
    std::vector<std::string> looked;
    for (const std::string& folder : {folders.ExecutableFolder(), folders.InstalledDataFolder()}) {
        const std::string path = folder + name;
        const std::string shown = ForTerminal(path);
        looked.push_back(folder);
        std::vector<std::uint8_t> bytes;
        // One byte beyond the limit is asked for, so that a file of exactly kLargestCatalogue
        // bytes passes and a longer one shows by its size below.
        switch (files.ReadSmallFile(path, kLargestCatalogue + 1, bytes)) {
            case platform::SmallFileRead::Missing: continue;
            case platform::SmallFileRead::NotRegularFile:
                return {{}, {"tessaloon: " + shown + " is not a regular file; the texts stay Japanese"}};
            case platform::SmallFileRead::Failed:
                return {{}, {"tessaloon: cannot read " + shown + "; the texts stay Japanese"}};
            case platform::SmallFileRead::Read: break;
        }
        if (bytes.size() > kLargestCatalogue)
            return {{}, {"tessaloon: " + shown + " is too large for a catalogue; the texts stay Japanese"}};
        return Catalogue::Parse(std::string(bytes.begin(), bytes.end()), "tessaloon: " + path);
    }
    return {{}, {MissingFileMessage(name, looked) + "; the texts stay Japanese"}};
}
