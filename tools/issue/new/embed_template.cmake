# Writes OUT, a C++ source holding every file under TEMPLATE byte for byte, so that velk-issue new
# needs nothing installed beside it. Run as cmake -DTEMPLATE=DIR -DOUT=FILE -P embed_template.cmake.
file(GLOB_RECURSE _files RELATIVE ${TEMPLATE} LIST_DIRECTORIES false ${TEMPLATE}/*)
list(SORT _files)
set(_arrays "")
set(_table "")
set(_index 0)
foreach(_file ${_files})
  file(READ ${TEMPLATE}/${_file} _hex HEX)
  string(LENGTH "${_hex}" _digits)
  math(EXPR _size "${_digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(APPEND _arrays "const unsigned char File${_index}[] = {\n${_bytes}0};\n")
  string(APPEND _table "    {\"${_file}\", File${_index}, ${_size}},\n")
  math(EXPR _index "${_index} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Made from tools/issue/new/template by embed_template.cmake: edit the template.
#include \"tools/issue/new/template_files.h\"

namespace issue_new {
namespace {
${_arrays}}  // namespace

const std::vector<TemplateFile>& TemplateFiles() {
  static const std::vector<TemplateFile> files = {
${_table}  };
  return files;
}

}  // namespace issue_new
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
