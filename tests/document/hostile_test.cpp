// Documents that once crashed, hung or slowed the reader, kept as files in tests/data, and
// documents past each limit: every one fails with one short line naming the file, the
// place and what is wrong, and what is within the limits, however large, loads and saves.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "container/document/form_document.h"
#include "container/document/limits.h"
#include "container/document/png_picture.h"
#include "runtime/read_file.h"
#include "tests/document/document_files.h"

namespace {

using doc::FormDocument;
namespace limits = doc::limits;

// The same PNG reader goes into each load and parse below, so the picture refusals at the end come
// from real decoding and not from a stub.
const doc::PictureDecoder kDecoder = doc::PngPicture::fromPng;
// Ends in a slash, so the rows append a bare file name to it.
const std::string kData = std::string(TEST_DATA) + "/documents/";

// A valid document whose first control's text the caller edits: "@" stands for it.
std::string withControl(const std::string& control)
{
    // The argument goes between the brackets of "controls" as it is, so it may be one object, a
    // comma-separated list, or items that are no controls at all, such as the bare zeros of the
    // row for too many controls.
    return R"({"format": "ctl-form", "version": 1, "form": {"name": "Form1", "caption": "", "width": 4800,)"
           R"( "height": 3600, "font": {"name": "Arial", "size": 8, "bold": false, "italic": false,)"
           R"( "underline": false, "strikethrough": false}}, "controls": [)" +
           control + "]}";
}

// fields lands between two commas and so must hold at least one JSON member, while properties may
// be empty and then gives an empty array.
std::string control(const std::string& fields, const std::string& properties = "")
{
    // The fixed name is the one the expected messages quote as controls[0] "Clock1".
    return R"({"name": "Clock1", "class": "Delvaro.Clock", )" + fields + R"(, "properties": [)" + properties + "]}";
}

// left is passed as text so that it reaches the JSON exactly as spelled. The other three values
// stay within the limits, which leaves left as the only possible offender.
std::string geometry(const std::string& left) { return R"("left": )" + left + R"(, "top": 0, "width": 10, "height": 10)"; }

// Joins the copies with commas and puts none before the first, so zero times gives an empty string
// and an empty JSON array stays valid.
std::string repeated(const std::string& item, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += (i ? "," : "") + item;
    return out;
}

// Adds nothing to its base, which supplies path(), write() and read(); it only gives these tests a
// suite name of their own.
class HostileDocuments : public doc_test::DocumentFiles {};

// Each row goes through doc::load with a real path. Rows with a text share a.json, and each
// overwrites what the row before it left there.
TEST_F(HostileDocuments, AreRefusedWithTheirPlaceInOneShortLine)
{
    // Opening a FIFO for reading normally blocks until a writer appears, so if load stopped
    // checking the file type first, this row would hang instead of failing.
    ASSERT_EQ(::mkfifo(path("fifo.json").c_str(), 0600), 0);
    // Past the size limit, without writing 64 MiB: a sparse file.
    write(path("huge.json"), "{");
    // truncate also lengthens a file: the one byte written above is followed by a hole up to 64 *
    // 1024 * 1024 + 1 = 67108865 bytes, the size the row expects in the message.
    ASSERT_EQ(::truncate(path("huge.json").c_str(), static_cast<off_t>(limits::kFileBytes + 1)), 0);
    const std::string inside = geometry("0");
    // Rows that exceed a count fill the array with bare zeros, which are neither controls nor
    // properties. They expect the message about the count, so the count has to be checked before
    // the first item is read.
    const struct {
        const char* what;
        // Both the path given to load and the start expected of the error.
        std::string file;
        std::string text;  // written to file unless empty
        // A part of the error, beginning at a colon. It is searched for, not compared whole, so a
        // message may say more around it.
        std::string said;
    } rows[] = {
        {"nested 80 000 deep", kData + "nested-80000.json", "", ":1:66: arrays and objects nest deeper than the limit of 32 levels"},
        {"a key twice", kData + "duplicate-class.json", "", ":6:56: the key \"class\" appears twice in controls[0]"},
        {"largest Single as geometry", kData + "geometry-single-max.json", "",
         ": controls[0] \"Clock1\": field \"left\" is -3.4e+38 twips, beyond the limit of -10000000 to 10000000 twips"},
        {"a number beyond a double", kData + "number-out-of-range.json", "", ":1:60: not valid JSON: the number 1e400 is out of range"},
        {"a fault at the first byte", kData + "at-sign-then-newlines.json", "", ":1:1: not valid JSON: syntax error"},
        {"a FIFO", path("fifo.json"), "", ": cannot read: it is a FIFO, not a regular file"},
        {"a device", "/dev/zero", "", ": cannot read: it is a character device, not a regular file"},
        {"a file past the size limit", path("huge.json"), "", ": cannot read: the file is 67108865 bytes, more than the limit of 64 MiB"},
        {"size past the limit", path("a.json"), withControl(control(R"("left": 0, "top": 0, "width": 10000001, "height": 10)")),
         ": controls[0] \"Clock1\": field \"width\" is 10000001 twips, beyond the limit of 0 to 10000000 twips"},
        {"too many controls", path("a.json"), withControl(repeated("0", limits::kControls + 1)),
         ": field \"controls\" holds 65537 controls, more than the limit of 65536"},
        {"too many properties", path("a.json"), withControl(control(inside, repeated("0", limits::kProperties + 1))),
         ": controls[0] \"Clock1\": field \"properties\" holds 65537 entries, more than the limit of 65536"},
        {"a long key", path("a.json"),
         withControl(control(inside, R"({"key": ")" + std::string(256, 'k') + R"(", "type": "I2", "value": 1})")),
         ": controls[0] \"Clock1\", properties[0]: the key is 256 characters long, more than the limit of 255"},
        {"a long text", path("a.json"),
         withControl(control(inside, R"({"key": "K", "type": "BSTR", "value": ")" + std::string(limits::kTextLength + 1, 't') + "\"}")),
         ": controls[0] \"Clock1\", properties[0] \"K\", value: the text is 1048577 characters long, more than the limit of 1048576"},
        {"a long font name", path("a.json"),
         withControl(control(inside, R"({"key": "Font", "type": "FONT", "value": {"name": ")" + std::string(256, 'f') +
                                         R"(", "size": 8, "bold": false, "italic": false, "underline": false, "strikethrough": false}})")),
         ": controls[0] \"Clock1\", properties[0] \"Font\", value: the font name is 256 characters long, more than the limit of 255"},
        {"a string past any limit", path("a.json"),
         withControl(control(inside, R"({"key": "K", "type": "BSTR", "value": ")" + std::string(limits::kPictureText + 1, 's') + "\"}")),
         ": a string of 16777217 bytes is longer than the limit of 16777216"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // An empty text marks a file already in place; writing there would overwrite the test data
        // or go to the FIFO or the device.
        if (!row.text.empty()) write(row.file, row.text);
        FormDocument form;
        // A marker: if load filled the caller's form before it had accepted the whole document,
        // the check of the name at the end of the loop would fail.
        form.name = "Untouched";
        std::string error;
        EXPECT_FALSE(doc::load(row.file, kDecoder, form, error));
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error begins with the file's path.
        EXPECT_EQ(error.rfind(row.file + ":", 0), 0u) << error;
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
        // Keeps the offending input out of the message: one row holds a string of over 16 MiB, yet
        // beyond the path the error must stay under 160 characters.
        EXPECT_LT(error.size(), row.file.size() + 160) << error;
        EXPECT_EQ(form.name, "Untouched");
    }
}

// Each limit holds when it is just reached.
TEST_F(HostileDocuments, WhatReachesALimitLoads)
{
    // The lowest left allowed, so the key and text rows also stand on a geometry limit.
    const std::string inside = geometry("-10000000");
    // The geometry row touches both ends: the lowest left, the highest top, the largest width and
    // a height of 0. The text row ends in an accented letter that takes two bytes in UTF-8: it has
    // 1048576 characters but 1048577 bytes, so it loads only if the limit counts characters.
    const struct {
        const char* what;
        std::string text;
    } rows[] = {
        {"geometry", withControl(control(R"("left": -10000000, "top": 10000000, "width": 10000000, "height": 0)"))},
        {"a key", withControl(control(inside, R"({"key": ")" + std::string(255, 'k') + R"(", "type": "I2", "value": 1})"))},
        {"a text", withControl(control(inside, R"({"key": "K", "type": "BSTR", "value": ")" +
                                                   std::string(limits::kTextLength - 1, 't') + "\u00e9\"}"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FormDocument form;
        std::string error;
        EXPECT_TRUE(doc::parse(row.text, "a.json", kDecoder, form, error)) << error.substr(0, 300);
    }
}

// Forms far larger than any designer makes load and save: names and keys are checked for
// repeats in constant time each (40 000 of them took ten seconds when each was compared
// with every earlier one).
TEST_F(HostileDocuments, FortyThousandControlsOrPropertiesLoadAndSave)
{
    // Many controls without properties exercise the check for repeated names; the single control
    // with many properties, below, does the same for keys.
    FormDocument many;
    for (int i = 0; i < 40000; ++i)
        many.controls.push_back({.name = "Clock" + std::to_string(i), .classId = "Delvaro.Clock", .width = 10});
    FormDocument wide;
    wide.controls.push_back({.name = "Clock1", .classId = "Delvaro.Clock"});
    // Each value equals its index, so comparing the last one after loading also shows that the
    // order was kept.
    for (int i = 0; i < 40000; ++i)
        wide.controls[0].properties.push_back({u"Key" + host::fromUtf8(std::to_string(i)), host::Long{i}});

    // Pointers avoid copying the two large forms. Both are saved to the same big.json, the second
    // over the first.
    for (const FormDocument* form : {&many, &wide}) {
        std::string error;
        ASSERT_TRUE(doc::save(path("big.json"), *form, error)) << error;
        FormDocument back;
        ASSERT_TRUE(doc::load(path("big.json"), kDecoder, back, error)) << error;
        // The sizes are asserted, not just expected, because back() on an empty vector is
        // undefined and the lines below rely on matching counts.
        ASSERT_EQ(back.controls.size(), form->controls.size());
        EXPECT_EQ(back.controls.back().name, form->controls.back().name);
        ASSERT_EQ(back.controls[0].properties.size(), form->controls[0].properties.size());
        // The controls of the first form have no properties, so there is no last one to compare.
        if (!back.controls[0].properties.empty()) {
            EXPECT_EQ(back.controls[0].properties.back().value, form->controls[0].properties.back().value);
        }
    }
    // A repeat at the very end is still found, whatever the case.
    many.controls.push_back({.name = "CLOCK17", .classId = "Delvaro.Clock"});
    // Indexes start at 0, so the control added after 40000 others is controls[40000]. It clashes
    // with "Clock17" at index 17, and the message names the later of the two in its own spelling.
    std::string text, error;
    EXPECT_FALSE(doc::serialize(many, text, error));
    EXPECT_NE(error.find("controls[40000] \"CLOCK17\": a second control named \"CLOCK17\""), std::string::npos) << error;
}

// Saving refuses what reading would refuse, so a saved document always loads again.
TEST_F(HostileDocuments, WhatWouldNotLoadIsNotSaved)
{
    // Earlier content that each refused save must leave as it was.
    write(path("form.json"), "old");
    const struct {
        const char* what;
        // Makes one change to an otherwise plain form, so the error can be put down to that
        // change. In the row for bad UTF-8, the byte C3 announces a second byte between 80 and BF,
        // but "(" is 28.
        std::function<void(FormDocument&)> spoil;
        std::string said;
    } rows[] = {
        {"position", [](FormDocument& f) { f.controls[0].left = -1.5e7f; },
         "controls[0] \"Clock1\": \"left\" is -15000000 twips, beyond the limit of -10000000 to 10000000 twips"},
        {"size", [](FormDocument& f) { f.width = 3.4e38f; }, "form: \"width\" is 3.4e+38 twips, beyond the limit of 0 to 10000000 twips"},
        {"key", [](FormDocument& f) { f.controls[0].properties.push_back({host::String(256, u'k'), host::Integer{1}}); },
         "properties[0] \"kkkk", },
        {"text", [](FormDocument& f) { f.controls[0].properties.push_back({u"K", host::String(limits::kTextLength + 1, u't')}); },
         "properties[0] \"K\": the text is 1048577 characters long, more than the limit of 1048576"},
        {"caption", [](FormDocument& f) { f.caption = std::string(limits::kTextLength + 1, 'c'); },
         "form: the caption is 1048577 characters long, more than the limit of 1048576"},
        {"caption not UTF-8", [](FormDocument& f) { f.caption = "\xC3("; }, "form: the caption is not valid UTF-8"},
        {"font name", [](FormDocument& f) { f.font.name = host::String(256, u'f'); },
         "form: the font name is 256 characters long, more than the limit of 255"},
        {"controls", [](FormDocument& f) {
             // Counts from 1 because the form already holds "Clock1": 1 + 65536 = 65537 controls.
             // The names all differ, so a repeated name cannot be the reason for the refusal.
             for (std::size_t i = 1; i <= limits::kControls; ++i)
                 f.controls.push_back({.name = "C" + std::to_string(i), .classId = "Delvaro.Clock"});
         }, "the form has 65537 controls, more than the limit of 65536"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Built anew for each row, so that one row's change does not carry over into the next.
        FormDocument form;
        form.font = {u"Arial", 8};
        form.controls.push_back({.name = "Clock1", .classId = "Delvaro.Clock"});
        row.spoil(form);
        std::string error;
        EXPECT_FALSE(doc::save(path("form.json"), form, error));
        EXPECT_EQ(error.rfind(path("form.json") + ": nothing written: ", 0), 0u) << error.substr(0, 300);
        EXPECT_NE(error.find(row.said), std::string::npos) << error.substr(0, 300);
        // The file is checked as well as the message: an error that says nothing was written must
        // be true of the bytes on disk.
        EXPECT_EQ(read(path("form.json")), "old");
    }
}

// A form kept elsewhere and linked into a project folder stays linked when saved.
TEST_F(HostileDocuments, SavingThroughASymbolicLinkKeepsTheLink)
{
    std::filesystem::create_directory(path("elsewhere"));
    // The target is relative to the folder of the link and does not exist yet, so the save has to
    // create it through a dangling link.
    std::filesystem::create_symlink("elsewhere/form.json", path("form.json"));
    FormDocument form;
    form.font = {u"Arial", 8};
    form.caption = "linked";
    std::string error;
    ASSERT_TRUE(doc::save(path("form.json"), form, error)) << error;
    // A save that renamed a finished file over this path would leave a regular file here in place
    // of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(path("form.json")));
    FormDocument back;
    // Read by its real path, which shows that the content arrived at the target.
    ASSERT_TRUE(doc::load(path("elsewhere/form.json"), kDecoder, back, error)) << error;
    EXPECT_EQ(back.caption, "linked");
}

// Pictures are PNG only, complete and within the budget of pixels of one document, and
// each refusal names the control, the property and the limit.
TEST_F(HostileDocuments, PicturesPastTheirBudgetOrNotWholePngAreRefused)
{
    // One picture of 5600x5600 has 31360000 pixels and fits the limit of 33554432; two make
    // 62720000 and do not, so the first row blames the second control. In the truncated PNG, byte
    // 33 is where the chunk after the header starts: 8 bytes of signature and 25 of IHDR.
    const struct {
        const char* what;
        const char* file;
        // The whole error after the path, since these rows are compared for equality.
        std::string said;
    } rows[] = {
        {"two 5600x5600 pictures", "pictures-over-budget.json",
         ": controls[1] \"Clock2\", properties[0] \"Picture\", value: with this picture of 5600x5600 the document's "
         "pictures hold 62720000 pixels, more than the limit of 33554432 pixels for all of them together"},
        {"a header of 30000x30000", "picture-30000-square.json",
         ": controls[0] \"Clock1\", properties[0] \"Picture\", value: the picture cannot be read: the picture is "
         "30000x30000, 900000000 pixels, more than the limit of 33554432 pixels"},
        {"a PNG cut short", "picture-truncated.json",
         ": controls[0] \"Clock1\", properties[0] \"Picture\", value: the picture cannot be read: the PNG ends inside "
         "chunk \"IDAT\" at byte 33 (truncated?)"},
        {"a JPEG", "picture-jpeg.json",
         ": controls[0] \"Clock1\", properties[0] \"Picture\", value: the picture cannot be read: not a PNG image"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string file = kData + row.file;
        FormDocument form;
        std::string error;
        EXPECT_FALSE(doc::load(file, kDecoder, form, error));
        EXPECT_EQ(error, file + row.said);
    }
    // What is refused is not saved either: the same two pictures in one document.
    FormDocument form;
    std::string error;
    {
        // Cuts the text before the second control and closes the array and the object by hand. The
        // search depends on the exact line breaks and indentation of the data file; if they
        // change, nothing is cut, the added brackets make the JSON invalid and the parse below
        // fails.
        std::string text;
        ASSERT_EQ(rt::readFile(kData + "pictures-over-budget.json", limits::kFileBytes, text, error), rt::ReadResult::Ok);
        // One of the two loads.
        text = text.substr(0, text.find(",\n  {\n   \"name\": \"Clock2\"")) + "\n ]\n}\n";
        ASSERT_TRUE(doc::parse(text, "one.json", kDecoder, form, error)) << error;
    }
    // The copy carries the same picture, so its 31360000 pixels count twice when the form is
    // serialized.
    form.controls.push_back(form.controls[0]);
    // Without a new name the form would also have a repeated control name, and the refusal could
    // be about that instead of the pixels.
    form.controls[1].name = "Clock2";
    std::string saved;
    EXPECT_FALSE(doc::serialize(form, saved, error));
    EXPECT_NE(error.find("62720000 pixels, more than the limit of 33554432 pixels"), std::string::npos) << error;
}

}  // namespace
