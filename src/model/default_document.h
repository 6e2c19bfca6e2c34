// The document the editor shows before a stage file is loaded.
#pragma once

namespace qex {

// Eleven lines, each indented by eight blanks and ended by CR LF.
inline constexpr const char* kDefaultDocument = "        <start altitude=\"2000\" />\r\n"
                                                "        <section length=\"20\" slope=\"-8\" />\r\n"
                                                "        <section length=\"15\" slope=\"6\" />\r\n"
                                                "        <section length=\"20\" slope=\"-7\" />\r\n"
                                                "        <section length=\"60\" slope=\"0\" />\r\n"
                                                "        <section length=\"15\" slope=\"7\" />\r\n"
                                                "        <checkpoint />\r\n"
                                                "        <section length=\"10\" slope=\"-8\" />\r\n"
                                                "        <section length=\"20\" slope=\"8\" />\r\n"
                                                "        <section length=\"15\" slope=\"-9\" />\r\n"
                                                "        <section length=\"5\" slope=\"0\" />\r\n";

} // namespace qex
