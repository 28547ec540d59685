// The headless runner's own snapshots: files in a folder. Apart from the rest of the runner so that
// a front end that takes its snapshots otherwise (the page) does without the PNG writer.
#include "frontends/common/snapshot.h"
#include "frontends/headless/headless_front_end.h"

namespace frontends {

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<ScriptWord> script, std::string snapDir)
    : HeadlessFrontEnd(
          std::move(script),
          [dir = std::move(snapDir)](pc::Board& m, const std::string& name, std::string& error) {
            return WriteSnapshot(m, dir, name, error);
          }) {}

}  // namespace frontends
