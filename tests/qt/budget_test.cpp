// The budgets of what a document makes the Qt container do: pictures are checked as the
// toolkit-free reader checks them (PNG only, whole, within the pixels of one document),
// and a form or a render past its pixels is refused before a pixel is painted.

#include <QTemporaryDir>
#include <string>

#include "container/document/form_document.h"
#include "container/document/png_picture.h"
#include "container/qt/render/render_job.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/qt/qt_fixture.h"

namespace {

// Feeds oversized or unusable input to the form loaders and the renderer, and checks the refusal,
// its exact wording and that nothing is left behind. The first test uses the toolkit-free reader's
// message as the expected text for the Qt form; the second spells its messages out, so a change of
// wording or limit must be made here too.
const QString kData = QStringLiteral(CTL_TEST_DATA "/documents/");

class Budgets : public ::testing::Test {
protected:
    rt::Loader loader{{CTL_TEST_REGISTRY}};
    QTemporaryDir dir;
};

TEST_F(Budgets, BothReadersRefuseThePicturesTheSameWay)
{
    for (const char* file : {"picture-jpeg.json", "picture-truncated.json", "picture-30000-square.json",
                             "pictures-over-budget.json"}) {
        SCOPED_TRACE(file);
        const QString path = kData + QString::fromLatin1(file);
        doc::FormDocument document;
        std::string toolkitFree;
        // The message filled in here is what the form is compared with below, so a document that
        // loads ends the test.
        ASSERT_FALSE(doc::load(path.toStdString(), doc::PngPicture::fromPng, document, toolkitFree));

        qthost::FormWidget form;
        QString error;
        EXPECT_FALSE(form.loadFile(loader, path, &error));
        EXPECT_EQ(error.toStdString(), toolkitFree);
        // A refused document must leave no controls behind in the form.
        EXPECT_TRUE(form.controls().empty());
    }
}

TEST_F(Budgets, AFormOrARenderPastItsPixelsIsRefusedNamingTheLimit)
{
    const QString path = kData + QStringLiteral("form-491505-twips.json");
    qthost::FormWidget form;
    QString error;
    EXPECT_FALSE(form.loadFile(loader, path, &error));
    // At 15 twips to the pixel, 491505 / 15 = 32767 pixels a side, about 1.07 billion in all
    // against a limit of 67108864 (8192 x 8192).
    EXPECT_EQ(error, path + QStringLiteral(": the form is 32767x32767 pixels on this screen, more than the limit of "
                                           "67108864 pixels of one shown form or control"));

    const struct {
        const char* what;
        QString target;
        QSizeF size;
        qreal ratio;
        QString said;
    } rows[] = {
        {"the sample form, 491505 twips square", QString(), {491505, 491505}, 1,
         QStringLiteral("the sample form would be 32767x32767 pixels at pixel ratio 1")},
        {"a clock at pixel ratio 4", QStringLiteral("Delvaro.Clock"), {40000, 40000}, 4,
         QStringLiteral("control Delvaro.Clock would be 10668x10668 pixels at pixel ratio 4")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        qthost::RenderJob job;
        job.target = row.target;
        job.png = dir.filePath(QStringLiteral("big.png"));
        job.size = row.size;
        job.pixelRatio = row.ratio;
        job.time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
        QString why;
        EXPECT_FALSE(qthost::render(job, loader, &why));
        EXPECT_EQ(why, job.png + QStringLiteral(": ") + row.said +
                           QStringLiteral(", more than the limit of 67108864 pixels of one render"));
        // A refused render must not leave even an empty file.
        EXPECT_FALSE(QFile::exists(job.png));
    }
}

}  // namespace
