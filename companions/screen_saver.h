#pragma once
// The screen saver: a plasma of shading characters with a logo drifting over it, drawn on the text
// screen until a key is pressed. The program file holds only the animation's parameters.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/companion_file.h"

namespace pc {
class Machine;
struct TextVideo;
}  // namespace pc

namespace companions {

struct SaverWave {
  int8_t stepX = 0;  // angle steps (1/256 turn) per column
  int8_t stepY = 0;  // per row
  int8_t speed = 0;  // per frame
  uint8_t weight = 1;
};

struct SaverCell {
  uint8_t character = ' ';
  uint8_t attribute = 7;
};

struct SaverParams {
  static constexpr size_t kMaxWaves = 4, kMaxRamp = 32, kMaxLogoLines = 8, kMaxLogoWidth = 76;
  uint16_t frameMs = 50;         // 10 to 1000
  std::vector<SaverWave> waves;  // 1 to kMaxWaves
  std::vector<SaverCell> ramp;   // 2 to kMaxRamp cells, low values first
  uint8_t logoAttribute = 15;
  int8_t driftX = 1, driftY = 1;  // cells per drift step
  uint8_t driftFrames = 4;        // frames per drift step, at least 1
  std::vector<std::string> logo;  // CP437 lines; spaces let the plasma through
};

std::vector<uint8_t> EncodeSaverParams(const SaverParams& params);
bool DecodeSaverParams(const std::vector<uint8_t>& payload, SaverParams& out);
std::vector<uint8_t> BuildScreenSaver(const SaverParams& params);

// One frame of the animation onto the text page.
void DrawSaverFrame(pc::TextVideo& video, const SaverParams& params, uint32_t frame);
void RunScreenSaver(pc::Machine& machine, const pc::CompanionProgram& program,
                    const std::string& arguments);

}  // namespace companions
