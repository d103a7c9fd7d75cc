// The pictures `render` writes replace their files whole: a full disk leaves the old PNG and
// SVG as they were, and a picture kept behind a symbolic link is written where it points.

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>

#include "container/qt/render/render_job.h"
#include "tests/qt/qt_fixture.h"

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class RenderFiles : public ::testing::Test {
protected:
    qthost::RenderJob clockJob()
    {
        qthost::RenderJob job;
        job.target = QStringLiteral("Delvaro.Clock");
        job.png = dir.filePath(QStringLiteral("clock.png"));
        job.svg = dir.filePath(QStringLiteral("clock.svg"));
        job.time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
        return job;
    }

    rt::Loader loader{{CTL_TEST_REGISTRY}};
    QTemporaryDir dir;
};

// No file of this process may grow past 64 bytes while the job runs; SIGXFSZ is ignored so
// that the write fails instead of ending the test.
TEST_F(RenderFiles, AFullDiskLeavesTheOldPictures)
{
    for (bool svg : {false, true}) {
        SCOPED_TRACE(svg ? "svg" : "png");
        qthost::RenderJob job = clockJob();
        (svg ? job.png : job.svg).clear();
        const QString& file = svg ? job.svg : job.png;
        writeBytes(file, "the old picture");

        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        bool rendered = qthost::render(job, loader, &error);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(rendered);
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
        EXPECT_EQ(bytesOf(file), "the old picture");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QFile::remove(file);
    }
}

TEST_F(RenderFiles, PicturesBehindSymbolicLinksAreWrittenWhereTheyPoint)
{
    qthost::RenderJob job = clockJob();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("site")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("site/clock.png")), job.png));
    ASSERT_TRUE(QFile::link(QStringLiteral("site/clock.svg"), job.svg));
    QString error;
    ASSERT_TRUE(qthost::render(job, loader, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(job.png).isSymLink());
    EXPECT_TRUE(QFileInfo(job.svg).isSymLink());
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("site/clock.png"))).size(), QSize(204, 193));
    EXPECT_TRUE(bytesOf(dir.filePath(QStringLiteral("site/clock.svg"))).startsWith("<?xml"));
}

}  // namespace
