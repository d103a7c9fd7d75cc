// doc::parse against the reader over the JSON tree (doc::parseTree, tree_reader.h): on
// every seed of the fuzz target, every document of the test data, and a table of damaged
// documents, both give the same document or the same message.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "container/document/form_document.h"
#include "container/document/png_picture.h"
#include "container/document/stream_reader.h"
#include "container/document/tree_reader.h"

namespace {

// Both readers are handed this same decoder, so a difference between their results comes from the
// reading and not from how a picture is decoded.
const doc::PictureDecoder kDecode = [](std::span<const unsigned char> png, std::string& error) {
    return doc::PngPicture::fromPng(png, error);
};

// Compares the two readers in steps. First both must accept or both must refuse. After a refusal
// the two messages must be equal and the documents are not looked at. After a success both
// documents are serialized and the texts compared, which stands in for a field by field
// comparison. Nothing here says whether the text ought to be valid; the tree reader's answer is
// the expectation. A failed ASSERT leaves just this function, so the caller's loop goes on with
// its next text.
void expectSameReading(const std::string& text)
{
    doc::FormDocument document, reference;
    std::string error, referenceError;
    const bool read = doc::parse(text, "form.json", kDecode, document, error);
    const bool referenceRead = doc::parseTree(text, "form.json", kDecode, reference, referenceError);
    ASSERT_EQ(read, referenceRead) << error << referenceError;
    if (!read) {
        EXPECT_EQ(error, referenceError);
        return;
    }
    std::string saved, referenceSaved;
    ASSERT_TRUE(doc::serialize(document, saved, error)) << error;
    ASSERT_TRUE(doc::serialize(reference, referenceSaved, referenceError)) << referenceError;
    EXPECT_EQ(saved, referenceSaved);
}

std::string contents(const std::filesystem::path& path)
{
    // Binary mode hands on the bytes as they stand on disk, so line ends and badly formed UTF-8
    // reach both readers unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReaderDifferential, EverySeedAndTestDocumentReadsAsTheTreeReaderReadsIt)
{
    // Counts the files compared. Without the check at the end, folders that hold no files would
    // let the test pass with nothing read.
    int files = 0;
    for (const char* folder : {TEST_SOURCE "/fuzz/corpus/form_reader", TEST_SOURCE "/fuzz/regressions/form_reader",
                               TEST_SOURCE "/data/documents"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            // The recursive walk yields the subfolders themselves as well, and those have no text
            // to read.
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            expectSameReading(contents(entry.path()));
            ++files;
        }
    }
    EXPECT_GE(files, 6);
}

// A small valid document with one control of three entries; each row replaces one part of it.
const std::string kBase = R"({"format": "ctl-form", "version": 1,
 "form": {"name": "Form1", "caption": "C", "width": 100, "height": 200,
          "font": {"name": "Arial", "size": 8, "bold": false, "italic": false, "underline": false, "strikethrough": false}},
 "controls": [
  {"name": "Clock1", "class": "Delvaro.Clock", "left": 0, "top": -5, "width": 10, "height": 20,
   "properties": [{"key": "Hours", "type": "R8", "value": 10.5},
                  {"key": "Caption", "type": "BSTR", "value": "x"},
                  {"key": "Font", "type": "FONT", "value": null}]},
  {"name": "Clock2", "class": "Delvaro.Clock", "left": 0, "top": 0, "width": 10, "height": 20, "properties": []}]})";

struct Row {
    // A piece of kBase exactly as written there, blanks and quotes included. An empty one in the
    // table of damaged documents stands for kBase unedited.
    const char* what;
    const char* with;
};

// Edits the first occurrence alone, so a piece that stands in kBase more than once changes its
// earliest place: the font name "Arial" or the class of Clock1, for example. A piece that is not
// found fails the test and gives back kBase unedited, which keeps a later change of kBase from
// silently turning a row into a test of nothing.
std::string replaced(const std::string& what, const std::string& with)
{
    std::string text = kBase;
    std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

TEST(ReaderDifferential, DamagedDocumentsGiveTheTreeReadersMessages)
{
    // The rows hold no expected message, since the tree reader supplies it. Some rows break the
    // JSON itself, as 10.5e999 does by passing the range of a double. Others stay well formed and
    // break a rule of the document: "clock1" for the second control repeats "Clock1", because
    // names ignore case.
    const Row rows[] = {
        {"", ""},  // the base itself
        {R"("format": "ctl-form")", R"("format": "other")"},
        {R"("version": 1)", R"("version": 2)"},
        {R"("version": 1,)", R"("version": 1, "extra": 0,)"},
        {R"("name": "Form1")", R"("name": "1Form")"},
        {R"("width": 100)", R"("width": -1)"},
        {R"("size": 8)", R"("size": 0)"},
        {R"("caption": "C", )", ""},
        {R"("name": "Clock2")", R"("name": "clock1")"},
        {R"("class": "Delvaro.Clock", "left": 0, "top": -5)", R"("class": "a/b.so", "left": 0, "top": -5)"},
        {R"("top": -5)", R"("top": 1e8)"},
        {R"("value": 10.5)", R"("value": "10.5")"},
        {R"("type": "R8")", R"("type": "R16")"},
        {R"("key": "Caption")", R"("key": "HOURS")"},
        {R"("key": "Caption")", R"("key": "")"},
        {R"("value": null)", R"("value": {"name": "Arial", "size": 1e39, "bold": false, "italic": false, "underline": false, "strikethrough": false})"},
        {R"("value": "x")", R"("value": "x", "more": 1)"},
        {R"("properties": []})", R"("properties": {}})"},
        {R"("controls": [)", R"("tabOrder": 1, "controls": [)"},
        {R"("font": {)", R"("tabOrder": ["Clock1", "Nobody"], "font": {)"},
        {R"("font": {)", R"("tabOrder": ["Clock2", "clock2"], "font": {)"},
        {R"("Hours")", R"("Hours", "key": "Twice")"},
        {R"("value": 10.5)", R"("value": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])"},
        {R"("value": 10.5)", R"("value": 10.5e999)"},
        {R"("properties": []}])", R"("properties": []}], "format": "ctl-form")"},
        {R"("name": "Clock1")", R"("name": 7)"},
        {R"({"format")", R"([{"format")"},
        {R"("height": 20, "properties": []})", R"("height": 20, "properties": [], "left": 1})"},
        {R"(, "properties": []})", "}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + " -> " + row.with);
        expectSameReading(*row.what ? replaced(row.what, row.with) : kBase);
    }
}

// Text at the edges of JSON, where the reader without a tree must take what the JSON library
// takes, as the same values, and nothing else.
TEST(ReaderDifferential, JsonAtItsEdgesReadsAsTheJsonLibraryReadsIt)
{
    // These go in without quotes. Some are no JSON numbers (01, 1., .5, +1). Others stand on
    // either side of a limit: 9223372036854775807 is the largest signed 64-bit integer and
    // 18446744073709551615 the largest unsigned one, each followed by a neighbour beyond it. 1e309
    // is too large for a double, while 5e-324 is its smallest value above zero.
    const std::string numbers[] = {"0", "-0", "-0.0", "01", "1.", ".5", "-", "+1", "1e", "1e+", "1E5", "1e-5", "2.5e+3",
                                   "9223372036854775807", "-9223372036854775808", "-9223372036854775809",
                                   "18446744073709551615", "18446744073709551616", "1e308", "1e309", "-1e309",
                                   "1e-400", "5e-324", "2.2250738585072014e-308", "0.1e1", "NaN", "Infinity",
                                   "1 2", "0x10", "1.5.5", "10.145", "8.700000000000045", "--1", "-a"};
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        // "10.5" occurs once in kBase, as the value of Hours, so each number is tried as a
        // property's value and then as a control's position.
        expectSameReading(replaced("10.5", number));
        expectSameReading(replaced(R"("top": -5)", R"("top": )" + number));
    }
    // Texts as they stand between the quotes: JSON escapes, and UTF-8 well and badly formed.
    const std::string texts[] = {
        "plain", "", R"(tab\there)", R"(\"quoted\")", R"(back\\slash)", R"(\/)", R"(\b\f\n\r\t)", R"(\u00e9)",
        R"(\ud83d\ude00)", R"(\ud83d)", R"(\x41)", R"(\)", R"(\u0000)", "raw\ttab", "line\nbreak", "caf\xc3\xa9",
        "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x7f", "\x01", "\xc0\x80", "\xc1\xbf", "\xe0\x80\xaf", "\xed\xa0\x80",
        "\xed\x9f\xbf", "\xf4\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\xf5\x80\x80\x80", "\x80", "\xe2\x82",
        "\xf0\x9f\x98", "\xff", "\xef\xbb\xbf", "\xe0\xa0\x80", "\xf0\x90\x80\x80"};
    // Raw literals such as \x41 put the backslash itself into the document; ordinary ones such as
    // "\x7f" put in the byte. A lone backslash escapes the closing quote, so the string runs on
    // into the text behind it. Among the byte sequences, ed 9f bf is U+D7FF, just below the
    // surrogates, and ed a0 80 is the first surrogate; f4 8f bf bf is U+10FFFF and f4 90 80 80
    // lies past it.
    for (const std::string& bytes : texts) {
        SCOPED_TRACE(bytes);
        expectSameReading(replaced(R"("value": "x")", R"("value": ")" + bytes + "\""));
        expectSameReading(replaced(R"("caption": "C")", R"("caption": ")" + bytes + "\""));
    }
    // The piece "properties": []}]} is the very end of kBase, so rows that replace it test what
    // may follow the document: white space in one, a stray x in another.
    const Row structure[] = {
        {"{\"format\"", "\xef\xbb\xbf{\"format\""},
        {"\"value\": null", "\"value\": nul"},
        {"\"value\": null", "\"value\": nulls"},
        {"\"bold\": false", "\"bold\": fals"},
        {"\"bold\": false", "\"bold\": true"},
        {"\"properties\": []}]}", "\"properties\": [],}]}"},
        {"\"properties\": []}]}", "\"properties\": []}],}"},
        {"\"properties\": []}]}", "\"properties\": []}]} x"},
        {"\"properties\": []}]}", "\"properties\": []}]}\n\r\t "},
        {"\"properties\": []}]}", "\"properties\": []}]"},
        {"\"properties\": []}]}", "\"properties\": [}]}"},
        {"\"version\": 1,", "\"version\": 1,,"},
        {"\"version\": 1,", "\"version\" 1,"},
        {"\"version\": 1,", "\"version\":1 ,"},
        {"\"version\": 1,", "version: 1,"},
        {"\"version\": 1,", "\"version\": 1, \"version\": 1,"},
        {"\"properties\": [{", "\"properties\": [ \t\r\n{"},
        {R"("caption": "C")", R"("caption": "C\u0000")"},
    };
    for (const Row& row : structure) {
        SCOPED_TRACE(std::string(row.what) + " -> " + row.with);
        expectSameReading(replaced(row.what, row.with));
    }
}

// The reader without a tree takes everything the writer saves but pictures (which the tree
// reader decodes), so that loading a saved form never builds the tree.
TEST(ReaderDifferential, WhatTheWriterSavesIsReadWithoutATree)
{
    std::vector<std::string> texts{kBase};
    for (const auto& entry : std::filesystem::directory_iterator(TEST_SOURCE "/fuzz/corpus/form_reader"))
        texts.push_back(contents(entry.path()));
    // Counts the texts that got through the skips below. kBase can account for one, so at least
    // two seeds must have been compared as well.
    int streamed = 0;
    for (const std::string& text : texts) {
        doc::FormDocument document;
        std::string error, saved;
        if (!doc::parse(text, "form.json", kDecode, document, error)) continue;  // a seed of a fault
        ASSERT_TRUE(doc::serialize(document, saved, error)) << error;
        // Quotes inside a saved text are written with a backslash, so a caption that mentions
        // "png" does not match here.
        if (saved.find("\"png\"") != std::string::npos) continue;
        SCOPED_TRACE(saved.substr(0, 200));
        doc::FormDocument again;
        // Called directly, because a success from doc::parse would not show whether a tree was
        // built.
        ASSERT_TRUE(doc::readStreamed(saved, again));
        std::string savedAgain;
        ASSERT_TRUE(doc::serialize(again, savedAgain, error)) << error;
        // What the writer saved must be a fixed point: reading it and writing it again gives the
        // same bytes.
        EXPECT_EQ(savedAgain, saved);
        ++streamed;
    }
    EXPECT_GE(streamed, 3);
}

}  // namespace
