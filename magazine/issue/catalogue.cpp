/*
 * Supplies constant text for the sub-menus and the header fields of the articles. Interviews, pack
 * reviews and articles have two parallel tables, a menu table and an article table, whose entries
 * correspond by position, so an insertion, removal or move must be made in both. The header must
 * stay included: its extern declarations give these const arrays external linkage, and its bounds
 * must equal the ones here. The tables are generated from issue.txt, so a lasting change belongs
 * there.
 */
#include "magazine/issue/catalogue.h"

// The people of this issue: the interviewer Quillon on the Ashen Sky board, the writer
// Grackle, the groups whose packs are reviewed, and the artists of the voted top art.

const MenuText IntroductionMenuTexts[4] = {
    {"-> Velk Intro", "Velk Introductory Notes "},
    {"-> Velk Members", "Velk Magazine Contributors "},
    {"-> Contacting", "Contacting the Authors "},
    {"-> The Greets", "The Fellow Greetings  "},
};

// The longest tags in these tables, such as "-> Velk Members", have 15 characters, so from column
// 56 they reach column 70.
const MenuText InterviewMenuTexts[5] = {
    {"-> marrow", "An Interview with Marrow of Tessera/Ochre "},
    {"-> skarn", "An Interview with Skarn of Obsidian Hand "},
    {"-> grimshade", "An Interview with Grimshade of Ninth Ray "},
    {"-> dr static", "An Interview with Dr Static of Glasshaus "},
    {"-> ferro", "An Interview with Ferro of Pallid/Mordant "},
};

const MenuText PackReviewMenuTexts[7] = {
    {"-> Tessera 3", "Tessera Artpack #3 Review "}, {"-> OBH 11", "Obsidian Hand #11 Review "},
    {"-> Ninth 15", "Ninth Ray Pack 15 Review "},   {"-> Ochre 21", "Ochre 21 Review "},
    {"-> Pallid 1", "Pallid Art 1 Review "},        {"-> Mordant 4", "Mordant 4 Review "},
    {"-> Glass 2", "Glasshaus Art 2 Review "},
};

// With a fixed bound, one entry too many does not compile, but one too few does, and leaves null
// pointers in the last element.
const MenuText ArticlesMenuTexts[8] = {
    {"-> Ansi Scene", "Noname Ansi Art Article "},
    {"-> My Blabs", "Grackles blabs #2 "},
    {"-> Kilo Choir", "Discussion/Information on the Kilowatt Choir!! "},
    {"-> Umbrage", "Umbrages life/death, words of ex-member "},
    {"-> Kludge1", "Regarding Kludge Issue One! "},
    {"-> Velk Comp 1!", "Velk Competition Number One! "},
    {"-> Flaming Sesh", "Kludge Issue One Flamage By Pyrite "},
    {"-> Gorses Blah", "What the Brennport Art Scene is like NOW! "},
};

const MenuText TopArtMenuTexts[5] = {
    {"-> Marrow Koi", "Marrow of Tessera - The Koi "},
    {"-> Skarn Spire", "Skarn of Obsidian Hand - The Spire "},
    {"-> Marrow Lamp", "Marrow of Tessera - The Light at Gull Rock "},
    {"-> Glint Ad", "Glint of Halcyon Designs - Grimoire BBS Ad "},
    {"-> Grim Sunset", "Grimshade of Ninth Ray - Harbour Sunset "},
};

// In the order of InterviewMenuTexts: index 2 is "-> grimshade" there and GRIMSHADE.INT here.
const ArticleEntry InterviewArticles[5] = {
    {"MARROW.INT", "Interview with Marrow", "Quillon", "Ashen Sky"},
    {"SKARN.INT", "Interview with Skarn", "Quillon", "Ashen Sky"},
    {"GRIMSHADE.INT", "Interview with Grimshade", "Quillon", "iRC!"},
    {"DRSTATIC.INT", "Interview with Dr Static", "Quillon", "Ashen Sky"},
    {"FERRO.INT", "Interview with Ferro", "Quillon", "iRC!"},
};

const ArticleEntry PackReviewArticles[7] = {
    {"TES3.REV", "Tessera Artpack #3 Review", "Nitrate", "N/A"},
    {"OBH11.REV", "Obsidian Hand #11 Review", "Tarmac", "N/A"},
    {"NINTH15.REV", "Ninth Ray Pack 15 Review", "Tonic", "N/A"},
    {"OCHRE21.REV", "Ochre 21 Review", "Jitter", "N/A"},
    {"PALLID01.REV", "Pallid Art 1 Review", "Jitter", "N/A"},
    {"MRD4.REV", "Mordant 4 review", "Nitrate", "N/A"},
    {"GLS2.REV", "Glasshaus Art 2 Review", "Hexane", "N/A"},
};

// Titles need not match the menu's wording, so only position links the tables: index 0 is "-> Ansi
// Scene" in ArticlesMenuTexts but "Simple Ansi Curves Tutorial #1" here.
const ArticleEntry ArticlesArticles[8] = {
    {"ANSITUT.ART", "Simple Ansi Curves Tutorial #1", "Grackle", "N/A"},
    {"GRAKBLAB.ART", "Graks blabble", "Grackle", "N/A"},
    {"KWCHOIR.ART", "The New Kilowatt Choir Information/Discussion", "Basalt", "N/A"},
    {"UMBDEAD.ART", "Umbrages Life/Death Story", "Moonlamp", "N/A"},
    {"GRAKRIP.ART", "Re: KLUDGE ISSUE ONE!", "Grackle", "N/A"},
    {"COMPETIT.ART", "Velk Compo One!", "Grackle", "N/A"},
    {"PYRKLUDGE.ART", "Flaming Kludge", "Pyrite", "N/A"},
    {"GORSES.ART", "The Scene Now", "Gorse", "N/A"},
};
