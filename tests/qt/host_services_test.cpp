// The Qt host's services on their own: system colours, the font map with the real installed
// faces, text metrics, date text, timer alignment and sharing, pictures, the popup menu, the
// checks labels and lines make, and values between QVariant and the controls.

#include <QDateTime>
#include <QEventLoop>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>
#include <vector>

#include "container/display/font_faces.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/font_map.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/popup_menu.h"
#include "container/qt/services/qt_text_metrics.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/system_colors.h"
#include "container/qt/services/time_pattern.h"
#include "container/qt/services/time_services.h"
#include "container/qt/services/timer_hub.h"
#include "tests/qt/qt_fixture.h"

namespace {

using host::Status;

// Calls each service directly, with no form or control widget in between, and compares the answer
// with a value worked out by hand or taken from Qt. Many tests walk a table of rows, with the
// trace naming the row that failed. Rows that write to a shared label or line build on the state
// earlier rows left, so their order matters. The timer hub is one instance for the process, so its
// test counts from what it finds and runs an event loop to let ticks arrive.
TEST(SystemColors, ComeFromThePalette)
{
    // The three roles get different colours, so that a mix-up between them shows.
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::ButtonText, QColor(7, 8, 9));
    struct Row {
        std::uint32_t color;
        QColor expected;
    };
    // With the top bit set, the low byte is an index into the system colours: 0x8000000F is number
    // 15. Without it the lowest byte is red, so 0x000000FF becomes (255, 0, 0).
    const Row rows[] = {
        {0x80000005, QColor(1, 2, 3)},   // window background
        {0x8000000F, QColor(4, 5, 6)},   // button face
        {0x80000012, QColor(7, 8, 9)},   // button text
        {0x000000FF, QColor(255, 0, 0)}, // plain 0x00BBGGRR
        {0x00C0FFC0, QColor(0xC0, 0xFF, 0xC0)},
        {0x8000001F, Qt::black},         // past the table
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.color);
        EXPECT_EQ(qthost::toQColor(host::Color{row.color}, palette), row.expected);
    }
}

// Every design font resolves to its mapped face among the installed fonts.
TEST(FontMap, DesignFontsShowInTheirFaces)
{
    // Walks the display's own table, so a design font added there is tested without a change here.
    for (const display::FontFace& row : display::fontFaces()) {
        SCOPED_TRACE(host::toUtf8(row.design));
        QFont font = qthost::toQFont({host::String(row.design), 12, true});
        // QFontInfo reports the family that was actually matched, where QFont would only repeat
        // the one asked for; a face that is not installed fails here.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(row.face));
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(font.pointSizeF(), 12.0);
    }
    // The lookup ignores case, and the name of an installed face comes back as it is.
    EXPECT_EQ(qthost::faceFor(u"arial"), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(qthost::faceFor(u"DejaVu Sans"), QStringLiteral("DejaVu Sans"));
}

// Widths and heights are Qt's own metrics of the mapped face, in twips.
TEST(TextMetrics, MeasureWithRealFonts)
{
    // At 96 DPI a pixel is 1440 / 96 = 15 twips, the factor used in the expectations below.
    qthost::QtTextMetrics metrics(96);
    const host::Font::Attributes arial{u"Arial", 8, true};
    // Qt's metrics are tied to this image so that they use its resolution and not that of the
    // screen.
    QImage device(1, 1, QImage::Format_ARGB32);  // 96 DPI
    QFontMetricsF qt(qthost::toQFont(arial), &device);
    EXPECT_NEAR(metrics.width(u" 12 ", arial), qt.horizontalAdvance(QStringLiteral(" 12 ")) * 15, 0.01);
    EXPECT_NEAR(metrics.height(u" 12 ", arial), qt.height() * 15, 0.01);
    // Two lines are one full height plus one line spacing, not twice the height, since line
    // spacing also includes the leading.
    EXPECT_NEAR(metrics.height(u"1\n2", arial), (qt.height() + qt.lineSpacing()) * 15, 0.01);
    EXPECT_EQ(metrics.width(u"", arial), 0);
    // The same question again gets the same answer (from the cache).
    EXPECT_EQ(metrics.width(u" 12 ", arial), metrics.width(u" 12 ", arial));
    // A wider face, a bolder weight and a larger size all measure wider.
    EXPECT_GT(metrics.width(u"12", {u"Courier New", 8, true}), metrics.width(u"12", {u"Arial", 8, false}));
    EXPECT_GT(metrics.width(u"12", {u"Arial", 16, true}), metrics.width(u"12", arial));
    // Twips do not depend on the DPI, but glyphs are fitted to whole pixels: near, not equal.
    double at96 = metrics.width(u" 12 ", arial);
    // An 8 point font is about 10.7 pixels at 96 DPI and 21.3 at 192, so fitting to whole pixels
    // rounds differently; hence the 6 percent allowed below.
    metrics.setLogicalDpi(192);
    EXPECT_NEAR(metrics.width(u" 12 ", arial), at96, at96 * 0.06);
}

// The read-out's time written from a pattern parsed once is QLocale's text for every
// pattern it takes, in the locales' own long patterns (zone dropped) and in made-up ones;
// what it does not take (quoted text, milliseconds, native digits) stays QLocale's.
TEST(DateText, TimePatternWritesWhatQLocaleWrites)
{
    struct Row {
        const char* locale;
        const char* pattern;  // null: the locale's long time pattern without its zone
        bool taken;
    };
    const Row rows[] = {
        {"C", nullptr, true},          {"de_DE", nullptr, true},      {"fr_FR", nullptr, true},
        {"it_IT", nullptr, true},      {"fi_FI", nullptr, true},      {"en_US", nullptr, true},
        {"ko_KR", nullptr, true},      {"C", "h:mm:ss ap", true},     {"C", "H:mm AP", true},
        {"C", "H:mm:ss", true},        {"C", "h.m.s", true},          {"C", "hh:mm", true},
        {"C", "HH mm ss", true},       {"C", "h:mm:ss APx", false},   {"C", "HH:mm:ss.zzz", false},
        {"C", "HH 'h' mm", false},     {"C", "hhh:mm", false},        {"C", "HH:mm:ss t", false},
        {"ar_EG", "HH:mm:ss", false},
    };
    const int times[][3] = {{0, 0, 1}, {0, 5, 0}, {9, 5, 7}, {10, 8, 15}, {12, 0, 0}, {13, 59, 59}, {23, 59, 59}};
    for (const Row& row : rows) {
        const QLocale locale(QString::fromLatin1(row.locale));
        QString pattern = row.pattern ? QString::fromLatin1(row.pattern) : locale.timeFormat(QLocale::LongFormat);
        if (!row.pattern) pattern = pattern.replace(QRegularExpression(u"\\s*\\bt+\\b\\s*"_qs), u" "_qs).trimmed();
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(locale.name(), pattern).toStdString());
        const std::optional<qthost::TimePattern> parsed = qthost::TimePattern::parse(pattern, locale);
        ASSERT_EQ(parsed.has_value(), row.taken);
        if (!parsed) continue;
        for (const auto& t : times) {
            host::String out = u"x";
            parsed->append(out, t[0], t[1], t[2]);
            EXPECT_EQ(QString::fromStdU16String(out), u"x"_qs + locale.toString(QTime(t[0], t[1], t[2]), pattern));
        }
    }
}

TEST(DateText, ShortDateBlankLongTimeInTheLocale)
{
    // The C locale fixes the date format, whatever the settings of the machine.
    qthost::LocaleDateText text(QLocale::c());
    struct Row {
        double days;
        const char* expected;
    };
    // Days count from 30 Dec 1899, and a whole number shows no time. 10:08:15 is 36495 seconds,
    // divided by 86400. For -1.25 the day is one before the start and the .25 still runs forward
    // from midnight, giving 06:00 on the 29th.
    const Row rows[] = {
        {0, "30 Dec 1899"},
        {0.5, "30 Dec 1899 12:00:00"},
        {46374, "18 Dec 2026"},
        {46374 + (10 * 3600 + 8 * 60 + 15) / 86400.0, "18 Dec 2026 10:08:15"},
        {46374 + 59.6 / 86400.0, "18 Dec 2026 00:01:00"},  // to the nearest second
        {-1.25, "29 Dec 1899 06:00:00"},                    // the fraction counts away from 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        host::String out;
        ASSERT_EQ(text.format(host::Date{row.days}, out), Status::Ok);
        EXPECT_EQ(QString::fromStdU16String(out), QString::fromLatin1(row.expected));
        // The days come back exactly, even for 59.6 seconds, so rounding to the second belongs to
        // the text and not to the conversion.
        EXPECT_EQ(qthost::toDate(qthost::toDateTime(host::Date{row.days})).days, row.days);
    }
    host::String out;
    // A day count no calendar date can hold is reported as a status, not turned into some
    // arbitrary date.
    EXPECT_EQ(text.format(host::Date{1e300}, out), Status::Overflow);
}

TEST(Timers, WholeSecondsTickJustAfterTheWallClockBoundary)
{
    struct Row {
        int interval;
        qint64 now;
        int delay;
    };
    // For 1000 ms at .345 the delay is 1000 - 345 + 2 = 657. The minute row is 59000 ms into its
    // minute, so 60000 - 59000 + 2 = 1002.
    const Row rows[] = {
        {1000, 1'766'052'495'345, 657},   // .345 -> next second + 2 ms
        {1000, 1'766'052'495'000, 1002},  // on a boundary: the next one, never this one again
        {1000, 1'766'052'495'001, 1001},
        {1000, 1'766'052'495'999, 3},
        {60000, 1'766'052'480'000 + 59'000, 1002},  // whole minutes
        {250, 1'766'052'495'345, 250},    // other intervals just count
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.interval) + " at " + std::to_string(row.now));
        // The current time is passed in, so alignment is tested without waiting for a real clock.
        EXPECT_EQ(qthost::TimerHub::delayToNextTick(row.interval, row.now), row.delay);
    }
}

TEST(Timers, OneSharedQTimerPerInterval)
{
    auto& hub = qthost::TimerHub::instance();
    // Timers elsewhere in the process may already be running, so the counts below are relative to
    // this one.
    const int before = hub.activeIntervals();
    // Declared before the timers, whose callbacks hold references to these counters; locals are
    // destroyed in reverse order, so the timers go first.
    int a = 0, b = 0, c = 0;
    qthost::HubTimer first({.interval = 20, .enabled = true}, [&] { ++a; return Status::Ok; });
    qthost::HubTimer second({.interval = 20, .enabled = true}, [&] { ++b; return Status::Fail; });
    qthost::HubTimer third({.interval = 30, .enabled = false}, [&] { ++c; return Status::Ok; });
    // The two 20 ms timers share one interval, and the disabled 30 ms timer adds none.
    EXPECT_EQ(hub.activeIntervals(), before + 1);
    QEventLoop loop;
    // A deadline: if ticks never come, the loop ends and the checks below fail instead of the test
    // hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QTimer poll;
    // Looks every 5 ms whether both timers have ticked three times, so the test usually ends long
    // before the deadline.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (a >= 3 && b >= 3) loop.quit();
    });
    poll.start(5);
    loop.exec();
    EXPECT_GE(a, 3);
    EXPECT_GE(b, 3);  // a failing tick ends only that tick
    EXPECT_EQ(c, 0);
    EXPECT_EQ(third.setEnabled(true), Status::Ok);
    EXPECT_EQ(hub.activeIntervals(), before + 2);
    // The 20 ms interval survives this call because the second timer still uses it; it goes once
    // that one is set to 0, which leaves only the 30 ms interval.
    EXPECT_EQ(first.setEnabled(false), Status::Ok);
    EXPECT_EQ(second.setInterval(0), Status::Ok);  // 0 stops the ticks, Enabled stays
    EXPECT_TRUE(second.enabled());
    EXPECT_EQ(hub.activeIntervals(), before + 1);
    // A negative interval is refused and the old one stays in force.
    EXPECT_EQ(third.setInterval(-1), Status::InvalidPropertyValue);
    EXPECT_EQ(third.interval(), 30);
}

TEST(Pictures, LoadFromPngJpegBmpAndEncodeAsPng)
{
    QTemporaryDir dir;
    // Width and height differ, so that swapping them would be noticed.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    for (const char* format : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        QString path = dir.filePath(QStringLiteral("picture.%1").arg(QString::fromLatin1(format)));
        ASSERT_TRUE(image.save(path, format));
        std::string error;
        host::PictureRef picture = qthost::loadPicture(path, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->widthPixels(), 7);
        EXPECT_EQ(picture->heightPixels(), 5);
        // Encoding gives PNG whatever format the picture was read from, so this must decode again
        // for the JPEG and the BMP too.
        std::vector<unsigned char> png = picture->encodedPng();
        host::PictureRef again = qthost::decodePicture(png, error);
        ASSERT_TRUE(again) << error;
        // JPEG is lossy, hence the tolerance of 6 on the colour.
        EXPECT_TRUE(qttest::near(qthost::imageOf(*again).pixelColor(3, 2), QColor(10, 200, 30), 6));
    }
    std::string error;
    EXPECT_FALSE(qthost::loadPicture(dir.filePath(QStringLiteral("missing.png")), error));
    // The message has to name the file that could not be read.
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    // Three bytes that start no known image format: decoding must give a null picture.
    const unsigned char junk[] = {1, 2, 3};
    EXPECT_FALSE(qthost::decodePicture(junk, error));
}

TEST(PopupMenu, ItemsAndBadIndexes)
{
    qthost::PopupMenu menu;
    ASSERT_EQ(menu.addItem(u"A"), Status::Ok);
    ASSERT_EQ(menu.addItem(u"B"), Status::Ok);
    EXPECT_EQ(menu.itemCount(), 2);
    // The marker shows whether the output was written: replaced on success, left alone when the
    // index is refused.
    host::String caption = u"marker";
    EXPECT_EQ(menu.itemCaption(1, caption), Status::Ok);
    EXPECT_EQ(caption, u"B");
    // The indexes just outside the valid 0 and 1.
    for (int bad : {-1, 2}) {
        caption = u"marker";
        EXPECT_EQ(menu.itemCaption(bad, caption), Status::InvalidArgument);
        EXPECT_EQ(caption, u"marker");
    }
}

// A host's runner in scope shows the menu in place of a QMenu: it gets the captions, the
// chosen item's handler runs with its index and gives popup() its status, a dismissed or
// failed menu runs nothing. The menu is open while the runner runs (a popup of it then is
// refused), and the runner serves that one popup only.
TEST(PopupMenu, RunsThroughTheRunnerInScope)
{
    struct Scripted final : qthost::PopupRunner {
        qthost::PopupMenu* menu = nullptr;
        Status shown = Status::Ok;
        std::optional<int> choice;
        std::vector<host::String> seen;
        Status nested = Status::Ok;
        bool runnerLeft = true;
        Status choose(const std::vector<host::String>& captions, std::optional<int>& chosen) override
        {
            seen = captions;
            nested = menu->popup([](host::Integer) { return Status::Ok; });
            runnerLeft = PopupRunner::Scope::take() != nullptr;
            chosen = choice;
            return shown;
        }
    };
    struct Row {
        const char* what;
        Status shown;
        std::optional<int> choice;
        Status result;
        host::Integer handled;
    };
    const Row rows[] = {
        {"chosen", Status::Ok, 1, Status::InvalidArgument, 1},
        {"dismissed", Status::Ok, std::nullopt, Status::Ok, -1},
        {"not shown", Status::Unexpected, 0, Status::Unexpected, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        qthost::PopupMenu menu;
        ASSERT_EQ(menu.addItem(u"A"), Status::Ok);
        ASSERT_EQ(menu.addItem(u"B"), Status::Ok);
        Scripted runner;
        runner.menu = &menu;
        runner.shown = row.shown;
        runner.choice = row.choice;
        host::Integer handled = -1;
        {
            const qthost::PopupRunner::Scope scope(runner);
            EXPECT_EQ(menu.popup([&](host::Integer index) {
                handled = index;
                return Status::InvalidArgument;  // the handler's status is popup()'s
            }),
                      row.result);
            EXPECT_EQ(qthost::PopupRunner::Scope::take(), nullptr) << "used once";
        }
        EXPECT_EQ(handled, row.handled);
        EXPECT_EQ(runner.seen, (std::vector<host::String>{u"A", u"B"}));
        EXPECT_EQ(runner.nested, Status::Unexpected) << "the open menu refuses a popup";
        EXPECT_FALSE(runner.runnerLeft);
    }
    // Scopes nest: the inner one's end brings the outer runner back.
    Scripted outer, inner;
    const qthost::PopupRunner::Scope outerScope(outer);
    {
        const qthost::PopupRunner::Scope innerScope(inner);
    }
    EXPECT_EQ(qthost::PopupRunner::Scope::take(), &outer);
}

// Labels and lines reject what no label or line can show, and keep their value.
TEST(Constituents, RejectBadValues)
{
    qthost::QtLabel label({.name = "lbl", .caption = u"x", .backColor = {0}, .foreColor = {0}},
                          std::make_shared<host::Font>(), nullptr);
    qthost::QtLine line({.name = "ln"}, nullptr);
    struct Row {
        const char* what;
        // The write is stored rather than done while the table is built, so it runs under its
        // row's trace.
        std::function<Status()> write;
        Status expected;
    };
    // A colour's top byte must be 0 or 0x80, and a system index must lie inside the table, which
    // 31 does not. The accepted write comes last, so the back colour read afterwards is that row's
    // and not one that was refused.
    const Row rows[] = {
        {"label back colour 0x01000000", [&] { return label.setBackColor({0x01000000}); }, Status::InvalidPropertyValue},
        {"label fore colour system 31", [&] { return label.setForeColor({0x8000001F}); }, Status::InvalidPropertyValue},
        {"label BackStyle 2", [&] { return label.setBackStyle(2); }, Status::InvalidPropertyValue},
        {"label null font", [&] { return label.setFont(nullptr); }, Status::Pointer},
        {"label negative width", [&] { return label.setWidth(-1); }, Status::InvalidPropertyValue},
        {"line colour 0xFF000000", [&] { return line.setColor({0xFF000000}); }, Status::InvalidPropertyValue},
        {"label system colour 5", [&] { return label.setBackColor({0x80000005}); }, Status::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.write(), row.expected);
    }
    // The design gave no back style or line colour, so these are still the defaults from before
    // the refused writes.
    EXPECT_EQ(label.backStyle(), 1);
    EXPECT_EQ(label.backColor(), host::Color{0x80000005});
    EXPECT_EQ(line.color(), host::Color{0});
}

// A label keeps what it laid out for its caption and font between paints: after a change it
// paints what a new label with the new caption and font paints, whether the caption is laid
// out glyph by glyph (one line of ASCII) or as prepared text (other letters, two lines).
TEST(Constituents, LabelPaintsAfterAChangeAsANewLabel)
{
    // At 15 twips per pixel the label is 100 x 20 pixels at (10, 10). The 130 x 50 image leaves a
    // margin around it, where stray drawing would show.
    const host::LabelDesign design{.name = "lbl", .caption = u"12:00:00", .backColor = {0x00FFFFFF},
                                   .foreColor = {0x000000C0}, .backStyle = 0, .left = 150,
                                   .top = 150, .width = 1500, .height = 300};
    QPalette palette;
    auto paint = [&](const qthost::QtLabel& label) {
        QImage image(QSize(130, 50), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        label.paint(painter, 15, palette);
        return image;
    };
    struct Row {
        const char16_t* caption;
        host::Font::Attributes font;
    };
    // Each row starts from what the row before left laid out: first only a digit changes, then
    // only the font, and later the kind of layout in both directions.
    const Row rows[] = {
        {u"18 Dec 2026 10:08:16", {u"Arial", 7, true}},
        {u"18 Dec 2026 10:08:17", {u"Arial", 7, true}},
        {u"18 Dec 2026 10:08:17", {u"Arial", 9, false}},
        {u"Z\u00fcrich", {u"Arial", 9, false}},
        {u"two\nlines", {u"Arial", 9, false}},
        {u"", {u"Arial", 9, false}},
        {u"back to ASCII", {u"Times New Roman", 8, false}},
    };
    auto font = std::make_shared<host::Font>(host::Font::Attributes{u"Arial", 12, true});
    qthost::QtLabel changing(design, font, nullptr);
    // Painted before the changes start, so that the label already has a layout that could go
    // stale.
    const QImage first = paint(changing);
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromStdU16String(row.caption).toStdString());
        ASSERT_EQ(changing.setCaption(row.caption), Status::Ok);
        // The font is changed through the shared object and not through the label, which has to
        // notice this by itself.
        font->setAttributes(row.font);
        host::LabelDesign fresh = design;
        fresh.caption = row.caption;
        // The reference label gets its own font object and has never painted, so it has no earlier
        // layout to reuse.
        qthost::QtLabel made(fresh, std::make_shared<host::Font>(row.font), nullptr);
        const QImage expected = paint(made);
        EXPECT_EQ(paint(changing), expected);
        // Equal images would also come from two labels that draw nothing, so a caption with text
        // must also differ from the first picture.
        if (*row.caption) {
            EXPECT_NE(expected, first);
        }
    }
}

TEST(Values, BetweenQVariantAndTheControls)
{
    struct Row {
        const char* what;
        QVariant in;
        host::Variant expected;
        QVariant back;
    };
    // A colour is stored as 0x00BBGGRR, so (1, 2, 3) becomes 0x030201 and returns as a number, not
    // as a QColor. A time alone becomes a fraction of a day, 18 / 24 = 0.75, and returns as a date
    // and time on day 0, 30 Dec 1899.
    const Row rows[] = {
        {"bool", true, host::Boolean::True, true},
        {"int", 42, host::Long{42}, 42},
        {"double", 2.5, 2.5, 2.5},
        {"string", QStringLiteral("Roma"), host::Variant(u"Roma"), QStringLiteral("Roma")},
        {"colour", QColor(1, 2, 3), host::Color{0x030201}, 0x030201},
        {"time", QTime(18, 0), host::Date{0.75}, QDateTime(QDate(1899, 12, 30), QTime(18, 0))},
        {"nothing", QVariant(), host::Variant(), QVariant()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host::Variant out;
        ASSERT_EQ(qthost::fromQVariant(row.in, out), Status::Ok);
        EXPECT_EQ(out, row.expected);
        EXPECT_EQ(qthost::toQVariant(out), row.back);
    }
    host::Variant out;
    // A point has no counterpart among the control values, so it is refused rather than turned
    // into text or a number.
    EXPECT_EQ(qthost::fromQVariant(QVariant(QPointF(1, 2)), out), Status::TypeMismatch);
    auto font = std::make_shared<host::Font>();
    ASSERT_EQ(qthost::fromQVariant(QVariant::fromValue(font), out), Status::Ok);
    // Compares pointers: the very same font object comes back, so a change made through one side
    // is seen by the other.
    EXPECT_EQ(qthost::toQVariant(out).value<host::FontRef>(), font);
}

}  // namespace
