// velk-datafile: assembles the organisers' plain data file VELKTEMP.DAT from a folder of article
// files, one per data segment and named for it, in the catalogue order, with the
// unpacker program as its tail. The magazine's build mode then enciphers it into VELK-TWO.DAT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "magazine/issue/catalogue.h"
#include "tools/datafile/data_file_layout.h"

namespace {

const char* Usage =
    "Usage: velk-datafile [--segment NAME]... ARTICLES_DIR UNPACKER OUTPUT\n"
    "       velk-datafile --stand-in-unpacker OUTPUT\n"
    "Assembles the plain data file OUTPUT (VELKTEMP.DAT) from the article files in ARTICLES_DIR,\n"
    "one file per data segment named for it, with the program UNPACKER as the file's tail\n"
    "(it must have exactly 111675 bytes). The segments are those of the issue's catalogue in its\n"
    "order (interviews, pack reviews, articles), or those given with --segment, in that order.\n"
    "--stand-in-unpacker writes a tail of the unpacker's size that unpacks nothing.\n";

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "velk-datafile: %s\n", message.c_str());
  return 1;
}

std::vector<std::string> CatalogueNames() {
  std::vector<std::string> names;
  for (const auto& e : InterviewArticles) names.emplace_back(e.segmentName);
  for (const auto& e : PackReviewArticles) names.emplace_back(e.segmentName);
  for (const auto& e : ArticlesArticles) names.emplace_back(e.segmentName);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (args.size() == 2 && args[0] == "--stand-in-unpacker") {
    if (!WriteFile(args[1], datafile::StandInUnpacker()))
      return Fail(args[1] + ": cannot be written");
    return 0;
  }
  std::vector<std::string> names;
  size_t i = 0;
  while (i + 1 < args.size() && args[i] == "--segment") {
    names.push_back(args[i + 1]);
    i += 2;
  }
  if (args.size() - i != 3) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string folder = args[i], unpackerPath = args[i + 1], output = args[i + 2];
  if (names.empty()) names = CatalogueNames();

  std::vector<datafile::Article> articles;
  for (const auto& name : names) {
    datafile::Article a{name, folder + "/" + name, {}};
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
      return Fail(name + ": a segment name is a bare file name");
    if (!ReadFile(a.source, a.text))
      return Fail(a.source + ": cannot be read (every segment needs its article file)");
    articles.push_back(std::move(a));
  }
  std::string unpacker;
  if (!ReadFile(unpackerPath, unpacker)) return Fail(unpackerPath + ": cannot be read");

  std::string bytes, error;
  if (!datafile::AssembleDataFile(articles, unpacker, bytes, error)) return Fail(error);
  if (!WriteFile(output, bytes)) return Fail(output + ": cannot be written");
  return 0;
}
