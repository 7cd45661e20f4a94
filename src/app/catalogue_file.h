#pragma once
#include "lang/catalogue.h"
#include "lang/language.h"

namespace platform {
class Files;
}

// The catalogue of a language, "lang/CODE.po" beside the executable or in the installed data
// folder. A missing, unreadable or damaged file is named in the problems; whatever entries it
// holds that are sound still count.
Catalogue::Read ReadCatalogueFile(platform::Files& files, Language language);
