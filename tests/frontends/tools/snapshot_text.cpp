// Prints the text rows of a headless snapshot's JSON, trailing blanks dropped, one a line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Scans the JSON by hand: it finds the text array, then reads 25 quoted strings in turn. The key
// is matched with exactly one blank after its colon.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: snapshot_text FILE.json\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream s;
  s << in.rdbuf();
  std::string json = s.str();
  size_t at = json.find("\"text\": [");
  if (at == std::string::npos) {
    std::fprintf(stderr, "snapshot_text: %s has no text\n", argv[1]);
    return 1;
  }
  at += 9;
  for (int row = 0; row < 25; ++row) {
    at = json.find('"', at);
    if (at == std::string::npos) return 1;
    std::string line;
    for (++at; at < json.size() && json[at] != '"'; ++at) {
      // The backslash is dropped and the character after it kept, so an escaped quote does not end
      // the row.
      if (json[at] == '\\' && at + 1 < json.size()) ++at;
      line += json[at];
    }
    // Past the closing quote, or the next search would take it for the opening one.
    ++at;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
