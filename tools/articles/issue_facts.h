#pragma once
// The fact sheet (content/facts.txt): the people, groups, releases and the song that the
// articles write about, and the checks that hold the articles to it.
#include <map>
#include <string>
#include <vector>

namespace articles {

struct Person {
  std::string handle;
  std::vector<std::string> groups;
  std::vector<std::string> roles;
  int age = 0;  // 0: not given
};

struct Release {
  std::string name;
  std::string month;  // "January" .. "December", or empty
  int year = 0;
  std::vector<std::string> aliases;
};

struct Facts {
  std::vector<Person> people;
  std::vector<std::string> groups;
  std::vector<Release> releases;
  std::vector<std::string> magazines;  // other magazines than this one
  std::string song, composer;
  std::vector<std::string> errors;  // of the sheet itself
};

Facts ParseFacts(const std::string& text, const std::string& fileName);

// One piece of the issue as the catalogue lists it.
struct Piece {
  std::string segment;  // "FERRO.INT": the extension tells the kind
  std::string author;
  std::string text;  // what the reader sees, lines joined with spaces
};

// Statements in the articles that the sheet contradicts, as "SEGMENT: what".
std::vector<std::string> CheckPieces(const Facts& facts, const std::vector<Piece>& pieces);

// The contributors' picture lists "member HANDLE | what they did | colour": what they did must
// be what the sheet says.
std::vector<std::string> CheckMembersPicture(const Facts& facts, const std::string& source);

// Everyone of the crew, the interviewed, the artists of the top art and those the sheet marks
// "greeted" appear on the greetings screen (its shown text, any case).
std::vector<std::string> CheckGreetings(const Facts& facts, const std::string& shownText);

const Person* FindPerson(const Facts& facts, const std::string& handle);

}  // namespace articles
