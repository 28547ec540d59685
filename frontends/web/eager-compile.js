//# allFunctionsCalledOnLoad
// (The line above, first in the program's runtime script, has Chrome compile all of the script
// while it downloads, off the page's thread, instead of each function on its first call.)
