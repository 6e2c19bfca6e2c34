/*
 * Puts an imported profile into stage documents and compares the whole resulting text, so a
 * changed byte outside the profile lines is noticed. The import is the same short one throughout:
 * a start altitude and two sections. A table of documents covers where the new lines go, how they
 * are indented and what happens to checkpoints. The second test builds a new stage, reads it back
 * through the parser and has an import without sections refused.
 */
#include "edit/import_profile.h"

#include <gtest/gtest.h>

#include "edit_test_support.h"

namespace qex {
namespace {

using test::Lines;

// 500 m, then 1.5 km at 2.25 % and 12.345 km at -0.5 %.
RoundedProfile Imported() { return {500, {{1.5L, 2.25L, 1}, {12.345L, -0.5L, 2}}}; }

TEST(ImportProfile, ReplacesTheProfileLinesAndLeavesEveryOtherByte) {
    const std::string s8 = "        ";
    // The lines as they look with an indentation of eight blanks; cases with another depth add
    // blanks in front or cut some off.
    const std::vector<std::string> imported{s8 + "<start altitude=\"500\" />",
                                            s8 + "<section length=\"1.5\" slope=\"2.25\" />",
                                            s8 + "<section length=\"12.345\" slope=\"-0.5\" />"};
    struct Case {
        const char* what;
        std::string document;
        // No value keeps the checkpoints of the document. A list replaces them, each number being
        // the count of sections before the checkpoint, and an empty list leaves none.
        std::optional<std::vector<int>> checkpoints;
        std::string expected;
    };
    const Case cases[] = {
        {"stage with profile block, checkpoint kept",
         Lines({"<stage>", "    <profile>", s8 + "<start altitude=\"1\" />",
                s8 + "<section length=\"2\" slope=\"3\" />", s8 + "<checkpoint />",
                s8 + "<section length=\"4\" slope=\"5\" />", "    </profile>",
                "    <top> <section length=\"9\" slope=\"9\" /> </top>", "</stage>"}),
         std::nullopt,
         Lines({"<stage>", "    <profile>", imported[0], imported[1], imported[2], s8 + "<checkpoint />",
                "    </profile>", "    <top> <section length=\"9\" slope=\"9\" /> </top>", "</stage>"})},
        {"checkpoints replaced, indentation of the first line, no final break",
         "\t<section length=\"2\" slope=\"3\" />\r\n<checkpoint />\r\n  <start altitude=\"1\" />\r\n<x/>",
         std::vector<int>{1, 2},
         "\t<start altitude=\"500\" />\r\n\t<section length=\"1.5\" slope=\"2.25\" />\r\n\t<checkpoint />\r\n"
         "\t<section length=\"12.345\" slope=\"-0.5\" />\r\n\t<checkpoint />\r\n<x/>"},
        {"lines with more than the tag stay", Lines({"<a/><section length=\"2\" slope=\"3\" />", "    </profile>"}),
         std::nullopt,
         Lines({"<a/><section length=\"2\" slope=\"3\" />", imported[0], imported[1], imported[2], "    </profile>"})},
        {"a new block after <stage", Lines({"<?xml version=\"1.0\"?>", "  <stage name=\"x\">", "  </stage>"}),
         std::vector<int>{},
         Lines({"<?xml version=\"1.0\"?>", "  <stage name=\"x\">", "      <profile>", "  " + imported[0],
                "  " + imported[1], "  " + imported[2], "      </profile>", "  </stage>"})},
        {"an empty document", "", std::nullopt,
         Lines({"<profile>", imported[0].substr(4), imported[1].substr(4), imported[2].substr(4), "</profile>"})},
    };
    for (const Case& c : cases) {
        const EditResult result = ImportProfile(c.document, Imported(), c.checkpoints);
        // A result without a document falls back to the input. As each case expects a change, such
        // a result fails the comparison.
        EXPECT_EQ(result.document.value_or(c.document), c.expected) << c.what;
    }
}

TEST(ImportProfile, TheNewStageReadsBackAsTheImportAndAnEmptyImportIsRefused) {
    const std::string stage = NewStageDocument(Imported(), {2});
    EXPECT_EQ(stage, Lines({"<stage>", "    <profile>", "        <start altitude=\"500\" />",
                            "        <section length=\"1.5\" slope=\"2.25\" />",
                            "        <section length=\"12.345\" slope=\"-0.5\" />", "        <checkpoint />",
                            "    </profile>", "</stage>"}));
    // Reading the text back shows that the parser finds the same two sections, with the checkpoint
    // after the second.
    const Profile state = test::ProfileFor(stage);
    EXPECT_EQ(state.Cumulative.Count, 2);
    EXPECT_EQ(state.CheckpointSection[0], 2);
    // A start altitude alone is not enough: without sections the import throws instead of emptying
    // the profile.
    EXPECT_THROW(ImportProfile(stage, RoundedProfile{100, {}}, std::nullopt), Error);
}

} // namespace
} // namespace qex
