// A real clock, created through the loader from the registry the build writes, saved into a
// form document on disk and loaded again on another form: the second clock has the same
// properties as the first.

#include <gtest/gtest.h>

#include "container/document/form_document.h"
#include "container/document/live_control.h"
#include "container/document/png_picture.h"
#include "container/headless/host.h"
#include "host/base64.h"
#include "runtime/loader.h"
#include "tests/document/document_files.h"
#include "tests/document/sample_form.h"

namespace {

using doc::ControlEntry;

// Takes a real control through a full save and load. Properties go into a clock with put,
// doc::saveProperties gathers them in a ControlEntry, doc::save and doc::load carry that through a
// file, and doc::loadProperties hands it to a second clock on another host. doc::createControl,
// tried in the later tests, does the creating, siting and loading in one call. The clock class has
// to be in the registry that CTL_BUNDLED_REGISTRY names, or no clock can be created.
const doc::PictureDecoder kDecoder = doc::PngPicture::fromPng;

host::PictureRef samplePicture()
{
    std::vector<unsigned char> png;
    std::string error;
    EXPECT_TRUE(host::decodeBase64(doc_test::kPngBase64, png, error));
    return doc::PngPicture::fromPng(png, error);
}

// The document text of a control's saved properties: two entries compare equal exactly
// when the same keys hold the same types and values, fonts and pictures included.
std::string savedText(const ControlEntry& entry)
{
    doc::FormDocument form;
    form.controls.push_back(entry);
    // With the geometry out of the way, only name, class and properties are left to tell two
    // entries apart.
    form.controls[0].left = form.controls[0].top = form.controls[0].width = form.controls[0].height = 0;
    std::string text, error;
    EXPECT_TRUE(doc::serialize(form, text, error)) << error;
    return text;
}

// Compares keys exactly, case included, and gives nullptr when there is no match. The pointer
// leads into the entry, so it holds only while the entry's properties stay as they are.
const host::Variant* find(const ControlEntry& entry, std::u16string_view key)
{
    for (const auto& property : entry.properties)
        if (property.key == key) return &property.value;
    return nullptr;
}

class LiveControl : public doc_test::DocumentFiles {
protected:
    void SetUp() override
    {
        DocumentFiles::SetUp();
        // 14:30:15.5 as seconds since midnight, 52215.5. Both hosts get the same fixed moment, so
        // that the time of day cannot make the two clocks differ.
        for (auto* host : {&first_, &second_}) host->setLocalTime(14 * 3600 + 30 * 60 + 15.5, {2026, 12, 18});
    }

    headless::ControlSite& newClock(headless::Host& host, const std::string& name)
    {
        rt::Ref<rt::Control> control;
        std::string error;
        EXPECT_EQ(loader_.create("Delvaro.Clock", control, error), host::Status::Ok) << error;
        return host.add(std::move(control), name);
    }

    // Declared before the hosts and so destroyed after them: the controls handed to a host go
    // while the loader that made them still exists.
    rt::Loader loader_{{CTL_BUNDLED_REGISTRY}};
    headless::Host first_, second_;
};

TEST_F(LiveControl, AClockSavedAndLoadedAgainHasTheSameProperties)
{
    headless::ControlSite& clock = newClock(first_, "Clock1");
    ASSERT_EQ(clock.initNew(), host::Status::Ok);
    ASSERT_EQ(clock.resize(3060, 2895), host::Status::Ok);
    const struct {
        std::string_view name;
        host::Variant value;
    } kChanges[] = {
        {"HourColor", host::Long{0x0000FF}},
        {"ShowLetters", host::Boolean::False},
        {"BorderColor", host::Long{0}},
        {"BackColor", host::Long{0x00FFFFFF}},
        {"FusoOrario", host::Integer{-5}},
        {"ZonaFusoOrario", u"[GMT -05] New York"},
        {"ZonaVisible", host::Boolean::True},
        {"DigitalForeColor", host::Long{0x00008000}},
        {"BackStyle", host::Integer{1}},
        {"Picture", host::ObjectRef(samplePicture())},
        {"Font", host::ObjectRef(host::Font::make(u"Courier New", 9, true))},
    };
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.name);
        ASSERT_TRUE(clock.put(change.name, change.value).ok());
    }
    // The layout fits the read-out's font to the size, as it will on the loaded clock.
    ASSERT_EQ(clock.resize(3060, 2895), host::Status::Ok);

    doc::FormDocument form;
    // saveProperties is given only the control and this entry, so the name, class and place on the
    // form are filled in here.
    ControlEntry entry{.name = "Clock1", .classId = "Delvaro.Clock", .left = 120, .top = 240,
                       .width = 3060, .height = 2895};
    ASSERT_EQ(doc::saveProperties(clock.control(), entry), host::Status::Ok);
    form.controls.push_back(entry);
    std::string error;
    ASSERT_TRUE(doc::save(path("form.json"), form, error)) << error;

    doc::FormDocument loaded;
    ASSERT_TRUE(doc::load(path("form.json"), kDecoder, loaded, error)) << error;
    ASSERT_EQ(loaded.controls.size(), 1u);
    const ControlEntry& back = loaded.controls[0];
    EXPECT_EQ(back.top, 240);
    // No initNew this time: loading the properties takes its place, and the size from the document
    // is applied after them.
    headless::ControlSite& again = newClock(second_, back.name);
    ASSERT_EQ(doc::loadProperties(again.control(), back), host::Status::Ok);
    ASSERT_EQ(again.resize(back.width, back.height), host::Status::Ok);

    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.name);
        auto was = clock.get(change.name), is = again.get(change.name);
        ASSERT_TRUE(was.ok() && is.ok());
        // The picture and the font are objects, and each clock has its own, so they are left to
        // the comparison of the saved text further down.
        if (change.value.type() != host::VarType::Dispatch) {
            EXPECT_EQ(is.value, was.value);
        }
    }
    EXPECT_EQ(again.label("lblZona").caption(), u"[GMT -05] New York");
    EXPECT_TRUE(again.label("lblZona").visible());

    // Saved once more, the second clock writes exactly what the first one did.
    ControlEntry resaved = back;
    // resaved starts with the properties just loaded, so saveProperties has to replace them;
    // entries added after the old ones would make the text differ.
    ASSERT_EQ(doc::saveProperties(again.control(), resaved), host::Status::Ok);
    EXPECT_EQ(savedText(resaved), savedText(entry));
    const host::Variant* font = find(resaved, u"Font");
    ASSERT_TRUE(font && font->object());
    EXPECT_EQ(static_cast<const host::Font&>(*font->object()).name(), u"Courier New");
}

// Entries at their default are not in the bag, so not in the document; a new clock writes
// the values its creation gives that differ from the defaults reading uses.
TEST_F(LiveControl, ANewClockStoresOnlyWhatDiffersFromTheDefaults)
{
    headless::ControlSite& clock = newClock(first_, "Clock1");
    ASSERT_EQ(clock.initNew(), host::Status::Ok);
    ControlEntry entry;
    ASSERT_EQ(doc::saveProperties(clock.control(), entry), host::Status::Ok);

    // A key must be spelled here just as the control writes it, Secondcolor included: a misspelled
    // one is not found either, and its row would pass without testing anything.
    for (std::u16string_view key : {u"HourColor", u"MinuteColor", u"Secondcolor", u"MinuteTickColor",
                                    u"HourTickColor", u"ShowLetters", u"TimerStart", u"Picture",
                                    u"ZonaVisible"}) {
        SCOPED_TRACE(host::toUtf8(key));
        EXPECT_EQ(find(entry, key), nullptr);
    }
    // Zero and an empty text are stored too, because leaving an entry out means the default of
    // reading, not zero or empty. 8882055 is 0x878787.
    const struct {
        std::u16string_view key;
        host::Variant value;
    } kStored[] = {
        {u"BorderColor", host::Long{8882055}},
        {u"FusoOrario", host::Integer{0}},
        {u"ZonaFusoOrario", host::String()},
    };
    for (const auto& row : kStored) {
        SCOPED_TRACE(host::toUtf8(row.key));
        const host::Variant* value = find(entry, row.key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, row.value);
    }
}

TEST_F(LiveControl, CreatingFromAnEntryNamesTheControlWhenItFails)
{
    // The two rows fail at different stages. In the first the class is not found, and the error
    // names the registry searched; in the second the class is known, but 40000 does not fit a
    // 16-bit Integer, whose highest value is 32767.
    const struct {
        const char* what;
        ControlEntry entry;
        std::vector<std::string_view> said;
    } kFailing[] = {
        {"unknown class", {.name = "Ghost", .classId = "Nobody.Here"},
         {"control 'Ghost' (Nobody.Here): ", "Nobody.Here", CTL_BUNDLED_REGISTRY}},
        {"value out of its property's range",
         {.name = "Clock1", .classId = "Delvaro.Clock", .properties = {{u"FusoOrario", host::Long{40000}}}},
         {"control 'Clock1' (Delvaro.Clock): loading its properties failed with Overflow"}},
    };
    for (const auto& row : kFailing) {
        SCOPED_TRACE(row.what);
        headless::ControlSite site(first_, row.entry.name, true);
        rt::Ref<rt::Control> control;
        std::string error;
        EXPECT_TRUE(host::failed(doc::createControl(loader_, row.entry, site, control, error)));
        // Even when only the properties failed to load, the caller gets no half-loaded control.
        EXPECT_FALSE(control);
        for (auto part : row.said) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST_F(LiveControl, CreatingFromAnEntrySitesAndLoadsTheControl)
{
    ControlEntry entry{.name = "Clock1", .classId = "Delvaro.Clock",
                       .properties = {{u"ZonaFusoOrario", u"[GMT +09] Tokyo"}, {u"ZonaVisible", host::Boolean::True}}};
    headless::ControlSite site(first_, entry.name, true);
    rt::Ref<rt::Control> control;
    std::string error;
    ASSERT_EQ(doc::createControl(loader_, entry, site, control, error), host::Status::Ok) << error;
    ASSERT_TRUE(control);
    EXPECT_EQ(site.label("lblZona").caption(), u"[GMT +09] Tokyo");
    EXPECT_TRUE(site.label("lblZona").visible());
    // The site is a local variable, so the control is told to let go of it while it still exists.
    control->setSite(nullptr);
}

// A control loaded from an entry of 40 000 properties (a document may hold that many) gets
// the ones it reads; the bag they travel in is built in linear time.
TEST_F(LiveControl, AControlLoadsFromAnEntryOfFortyThousandProperties)
{
    ControlEntry entry{.name = "Clock1", .classId = "Delvaro.Clock"};
    // None of these keys means anything to the clock; it has to pass over them and still get the
    // one it knows, which is put last.
    for (int i = 0; i < 40000; ++i) entry.properties.push_back({u"Unknown" + host::fromUtf8(std::to_string(i)), host::Long{i}});
    entry.properties.push_back({u"ZonaFusoOrario", u"[GMT +09] Tokyo"});
    headless::ControlSite site(first_, entry.name, true);
    rt::Ref<rt::Control> control;
    std::string error;
    ASSERT_EQ(doc::createControl(loader_, entry, site, control, error), host::Status::Ok) << error;
    EXPECT_EQ(site.label("lblZona").caption(), u"[GMT +09] Tokyo");
    control->setSite(nullptr);
}

}  // namespace
