// Forms through the loader and the registry the build writes: the sample form saved and
// loaded again, documents that cannot load, and the form rendered to PNG and SVG.

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>

#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/services/twips.h"
#include "container/qt/render/render_job.h"
#include "container/qt/widgets/sample_form.h"
#include "tests/qt/qt_fixture.h"

namespace {

// A file that cannot be opened reads as empty, just like an empty one, so two missing files would
// compare equal. The tests therefore assert that the save, write or render succeeded before they
// trust these bytes.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// GoogleTest builds a new fixture for each test, so no test sees another's files, loader or clock.
// The directory and what was written to it go when the fixture does.
class FormTest : public ::testing::Test {
protected:
    std::shared_ptr<qttest::SettableTime> time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
    rt::Loader loader{{CTL_TEST_REGISTRY}};
    QTemporaryDir dir;
};

TEST_F(FormTest, SavedAndLoadedAgainGivesTheSameForm)
{
    QString first = dir.filePath(QStringLiteral("first.json"));
    QString second = dir.filePath(QStringLiteral("second.json"));
    QString error;
    {
        // The first form is gone before the second one loads, so whatever the second holds came
        // from the file.
        qthost::FormWidget form;
        form.setTimeSource(time);
        ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
        ASSERT_TRUE(form.saveFile(first, &error)) << error.toStdString();
    }
    qthost::FormWidget again;
    again.setTimeSource(time);
    ASSERT_TRUE(again.loadFile(loader, first, &error)) << error.toStdString();
    ASSERT_TRUE(again.saveFile(second, &error)) << error.toStdString();
    // Comparing bytes covers whatever the document stores without listing it, but something the
    // first save dropped would be missing from both files. The checks on single properties below
    // cover that side.
    EXPECT_EQ(bytesOf(first), bytesOf(second));

    ASSERT_EQ(again.controls().size(), 2);
    // The sample form names this control Clock1; the lookup finds it in another case.
    qthost::ControlWidget* clock = again.control(QStringLiteral("clock1"));
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->className(), QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(clock->get("ZonaFusoOrario").toString(), QStringLiteral("[GMT +01] Roma"));
    EXPECT_TRUE(clock->get("TimerStart").toBool());
    // At 15 twips a pixel, 120 / 15 = 8.
    EXPECT_EQ(clock->pos(), QPoint(8, 8));  // 120 twips
    qthost::ControlWidget* compass = again.control(QStringLiteral("Bussola1"));
    ASSERT_TRUE(compass);
    EXPECT_EQ(compass->size(), QSize(180, 180));
}

TEST_F(FormTest, ADocumentThatCannotLoadSaysWhereAndStaysAsItWas)
{
    QString good = dir.filePath(QStringLiteral("good.json"));
    QString error;
    {
        qthost::FormWidget form;
        form.setTimeSource(time);
        ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
        ASSERT_TRUE(form.saveFile(good, &error)) << error.toStdString();
    }
    const QByteArray text = bytesOf(good);
    struct Row {
        const char* what;
        QByteArray content;
        QStringList mentions;
    };
    // The first row swaps only the class name, so the JSON still parses and the message must name
    // both the control and the class. The second stops halfway through the text, before any
    // control can be blamed, so the message must name the file.
    const Row rows[] = {
        {"unknown class", QByteArray(text).replace("Delvaro.Clock", "No.Such.Class"),
         {"Clock1", "No.Such.Class"}},
        {"truncated", text.left(text.size() / 2), {"bad.json"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString bad = dir.filePath(QStringLiteral("bad.json"));
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.content);
        // Closing flushes the buffered bytes; the load below opens the file by its path and must
        // find all of them.
        file.close();
        qthost::FormWidget form;
        EXPECT_FALSE(form.loadFile(loader, bad, &error));
        for (const QString& mention : row.mentions)
            EXPECT_TRUE(error.contains(mention)) << error.toStdString() << " lacks " << mention.toStdString();
        EXPECT_EQ(bytesOf(bad), row.content);
    }
}

// A Single reaches 3.4e38 twips; the widgets neither turn that into an undefined int nor try
// to show it: a document holding it is refused before anything changes, and a resize to it
// is held at the widest a widget may be.
TEST_F(FormTest, GeometryBeyondWhatAWidgetCanShowIsRefusedOrHeldBack)
{
    qthost::FormWidget form;
    form.setTimeSource(time);
    QString error;
    ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
    doc::FormDocument good;
    ASSERT_TRUE(form.toDocument(good, &error)) << error.toStdString();
    const int controls = static_cast<int>(good.controls.size());

    struct Row {
        const char* what;
        std::function<void(doc::FormDocument&)> change;
        const char* mention;
    };
    // Each row spoils one field. 3.4e38 twips overflows an int of pixels, while 1e9 / 15 is about
    // 6.7e7, which fits an int and must still be refused. NaN compares false with every limit, so
    // a plain "too large or too small" test would let it through. The control rows' text starts
    // with the quote that ends a quoted part of the message, which ties the field to what was
    // quoted.
    const Row rows[] = {
        {"form width", [](doc::FormDocument& d) { d.width = 3.4e38f; }, "the form: width of 3.4e+38 twips"},
        {"form height", [](doc::FormDocument& d) { d.height = -3.4e38f; }, "the form: height of -3.4e+38 twips"},
        {"control left", [](doc::FormDocument& d) { d.controls[0].left = -3.4e38f; }, "': left of -3.4e+38 twips"},
        {"control top", [](doc::FormDocument& d) { d.controls[0].top = 1e9f; }, "': top of 1e+09 twips"},
        {"control width", [](doc::FormDocument& d) { d.controls[1].width = 3.4e38f; }, "': width of 3.4e+38 twips"},
        {"control height", [](doc::FormDocument& d) { d.controls[1].height = std::nanf(""); }, "': height of nan twips"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new copy for each row, so that a refusal can come only from that row's field.
        doc::FormDocument bad = good;
        row.change(bad);
        EXPECT_FALSE(form.load(loader, bad, &error));
        EXPECT_TRUE(error.contains(QLatin1String(row.mention))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("is outside what a form can show"))) << error.toStdString();
        EXPECT_EQ(form.controls().size(), controls) << "the form stays as it was";
    }

    qthost::ControlWidget* clock = form.controls().front();
    // Both values are out of int range in pixels too: 1e12 / 15 is about 6.7e10.
    for (double twips : {3.4e38, 1e12}) {
        SCOPED_TRACE(twips);
        clock->resizeInTwips(QSizeF(twips, -twips));
        // Each axis is held on its own, the huge one at kMaxPixels and the negative one at 0. The
        // form gets the signs the other way round, so both axes meet both ends.
        EXPECT_EQ(clock->size(), QSize(qthost::kMaxPixels, 0));
        form.resizeInTwips(QSizeF(-twips, twips));
        EXPECT_EQ(form.size(), QSize(0, qthost::kMaxPixels));
    }
    // After the extremes an ordinary size must still read back exactly. Both sides are whole
    // pixels, 3060 / 15 = 204 and 2895 / 15 = 193, so rounding loses nothing.
    clock->resizeInTwips(QSizeF(3060, 2895));
    EXPECT_EQ(clock->sizeInTwips(), QSizeF(3060, 2895));
}

// A control whose first layout fails (a clock of 100 000 twips overflows its geometry) is
// named in the message, as the document's own steps name it.
TEST_F(FormTest, AFailedFirstLayoutNamesTheControl)
{
    qthost::FormWidget form;
    form.setTimeSource(time);
    QString error;
    ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
    doc::FormDocument document;
    ASSERT_TRUE(form.toDocument(document, &error)) << error.toStdString();
    // 100000 twips is about 6667 pixels, which passes the form's own geometry check; the failure
    // has to come from the control's layout.
    for (doc::ControlEntry& entry : document.controls)
        if (entry.name == "Clock1") entry.width = entry.height = 100000;

    qthost::FormWidget again;
    again.setTimeSource(time);
    EXPECT_FALSE(again.load(loader, document, &error));
    EXPECT_TRUE(error.contains(u"control 'Clock1' (Delvaro.Clock): its first layout failed with Overflow"_qs))
        << error.toStdString();
}

TEST_F(FormTest, RendersTheSampleFormToPngAndSvg)
{
    qthost::RenderJob job;
    job.png = dir.filePath(QStringLiteral("form.png"));
    job.svg = dir.filePath(QStringLiteral("form.svg"));
    job.time = time;
    job.pixelRatio = 2;
    QString error;
    ASSERT_TRUE(qthost::render(job, loader, &error)) << error.toStdString();
    QImage png(job.png);
    // 6360 / 15 = 424 and 3135 / 15 = 209, doubled by the pixel ratio to 848 x 418. Sample points
    // are doubled likewise: (240, 20) lies 12 pixels in from the compass's left and top edges at
    // (228, 8).
    EXPECT_EQ(png.size(), QSize(424, 209) * 2);  // 6360 x 3135 twips
    // The compass's background, well inside it.
    EXPECT_TRUE(qttest::near(png.pixelColor(2 * 240, 2 * 20), qttest::rgb(0xC0FFC0)));

    // The form's document, with each control's own nested at its place, in twips.
    QXmlStreamReader xml(bytesOf(job.svg));
    QStringList places;
    // Each svg element adds one "x,y WxH" entry, with blanks for attributes it lacks, so the outer
    // element does no harm to the lookups below.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg")
            places << QStringLiteral("%1,%2 %3x%4")
                          .arg(xml.attributes().value(QLatin1String("x")), xml.attributes().value(QLatin1String("y")),
                               xml.attributes().value(QLatin1String("width")), xml.attributes().value(QLatin1String("height")));
    // atEnd() also turns true on malformed XML, so the loop alone would not show a broken file.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The clock's place, then the compass's; 2700 twips are the 180 pixels the loaded compass
    // measures.
    EXPECT_TRUE(places.contains(QStringLiteral("120,120 3060x2895"))) << places.join(u';').toStdString();
    EXPECT_TRUE(places.contains(QStringLiteral("3420,120 2700x2700"))) << places.join(u';').toStdString();
}

}  // namespace
