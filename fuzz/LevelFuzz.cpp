// libFuzzer target: any text through the level parser, and every record it
// accepts through the level checks and the write-back round trip. Stops on
// a crash, a sanitizer report, or a record that does not read back as
// written (parse -> write -> parse must give the same record, and writing
// that again the same text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level/LevelChecks.h"
#include "level/LevelLayout.h"
#include "level/MapInfo.h"

namespace {

// What writing keeps of a record: the id is always written as 1 and
// "targets" as a copy of "target_bubbles".
hexpop::MapInfo AsWritten(hexpop::MapInfo map) {
    map.id = 1;
    map.targets = map.target_bubbles;
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hexpop;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MapParseResult parsed = LoadFromJson(text);
    if (!parsed) return 0;
    const MapInfo& map = *parsed.map;
    // Levels 1-11 have fixed first colours; any other level has none.
    (void)CheckLevel(map, static_cast<int32_t>(size % 13));
    (void)LevelProblems(map);
    (void)map.StarThresholds();

    const std::string written = ToJson(map);
    const MapParseResult again = LoadFromJson(written);
    if (!again || !(*again.map == AsWritten(map)) || ToJson(*again.map) != written) std::abort();
    return 0;
}
