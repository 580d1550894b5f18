// The build list, data/scenes/build.json.
#include <string>
#include <vector>

#include "fuzz_data.h"
#include "platform/engine/assets.h"
#include "platform/engine/build_list.h"

using namespace outpost;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratch_data_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put_data_file("scenes/build.json", fuzz::as_text(data, size));
    Assets assets(fuzz::scratch_data_dir(), nullptr);
    std::vector<std::string> names{"left over"};
    std::string err = read_build_list(assets, names);
    // Refused: no list at all, so that no index shifts. Read: every entry names a scene.
    if (!err.empty() && !names.empty()) __builtin_trap();
    if (err.empty())
        for (const std::string& n : names)
            if (n.empty()) __builtin_trap();
    return 0;
}
