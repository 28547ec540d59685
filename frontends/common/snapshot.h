#pragma once
// Snapshots of the display: a PNG of what is shown and a JSON record of the machine's state.
#include <cstdint>
#include <string>

namespace pc {
class Board;
struct Frame;
}  // namespace pc

namespace frontends {

bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error);
std::string SnapshotJson(const pc::Board& machine, uint64_t timeUs);
// Writes DIR/NAME.png and DIR/NAME.json for the display at the machine's current time.
bool WriteSnapshot(const pc::Board& machine, const std::string& dir, const std::string& name,
                   std::string& error);

}  // namespace frontends
