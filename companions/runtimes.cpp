/*
 * Ties three companion program kinds to the functions that run them, testing each kind by itself,
 * so one the interpreter already knows keeps its handler while the others are still added.
 */
#include "companions/runtimes.h"

#include "companions/font_program.h"
#include "companions/screen_saver.h"
#include "companions/unpacker.h"

namespace companions {

void InstallCompanionRuntimes(pc::CommandInterpreter& interpreter) {
  if (!interpreter.knows(pc::kind::kFont))
    interpreter.registerKind(pc::kind::kFont, RunFontProgram);
  if (!interpreter.knows(pc::kind::kScreenSaver))
    interpreter.registerKind(pc::kind::kScreenSaver, RunScreenSaver);
  if (!interpreter.knows(pc::kind::kUnpacker))
    interpreter.registerKind(pc::kind::kUnpacker, RunUnpacker);
}

}  // namespace companions
