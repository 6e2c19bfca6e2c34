// Texts of an XML file read by pugixml: values decoded with their real length, and the line of
// a place that the parser gives as an offset into its own UTF-8 copy of the file.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace qex {

// raw with XML's five named entities and its character references (&#N; &#xH;) decoded; a
// malformed or unknown reference stays as written. The parser is left to keep them, since its
// values end at the first NUL: "4&#0;junk" would read as "4".
std::string DecodedXml(std::string_view raw);

// An element's text as pugixml's child_value() finds it (parsed with parse_embed_pcdata and
// without parse_escapes), decoded unless it stands in a CDATA section.
std::string ElementText(const pugi::xml_node& element);

// The line (from 1) at offset of the parser's UTF-8 text, counted in file, the file's own bytes
// in encoding: each character taken at the length that the parser's conversion gives it.
long LineAt(std::string_view file, pugi::xml_encoding encoding, std::ptrdiff_t offset);

} // namespace qex
