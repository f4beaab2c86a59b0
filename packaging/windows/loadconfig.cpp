// The executable's load configuration: the libraries it imports come from the system folder.
#include <windows.h>

// A portable program runs from wherever it was saved, a downloads folder among them. Windows
// looks for every imported library that is not one of its known ones in the program's own
// folder first, before the program's first line runs; what the program restricts at run time
// comes too late for them. The linker points the image's load configuration at this symbol,
// and Windows 10 (1607) and later resolve the imports with these flags. Its size is that of
// the structure as the system's headers declare it; the fields left zero ask for nothing.
namespace {

constexpr IMAGE_LOAD_CONFIG_DIRECTORY loadConfiguration()
{
    IMAGE_LOAD_CONFIG_DIRECTORY configuration{};
    configuration.Size = sizeof(configuration);
    // DependentLoadFlags, as the system's headers of this toolchain still call it.
    configuration.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuration;
}

} // namespace

extern "C" const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = loadConfiguration();
