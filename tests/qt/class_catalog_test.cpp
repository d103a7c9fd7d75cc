// The catalog of registered classes both designers offer: each class once, the first file
// that lists it winning, with what its type information says; a class that cannot be made
// and a registry file that cannot be read listed unavailable with the reason.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "clock/clock_class.h"
#include "compass/module.h"
#include "container/qt/services/toolbox_image.h"
#include "container/qt/widgets/class_catalog.h"
#include "runtime/registry.h"

namespace qttest {
namespace {

TEST(ClassCatalog, ListsEachRegisteredClassWithItsTypeInformation)
{
    rt::Loader loader({CTL_TEST_REGISTRY});
    const std::vector<qthost::CatalogClass> classes = qthost::catalogClasses(loader, {CTL_TEST_REGISTRY});
    ASSERT_EQ(classes.size(), 2u);
    const struct {
        const char* progId;
        const char* name;
        const char* library;
        const rt::ClassDescription& cls;
    } kRows[] = {
        {"Delvaro.Clock", "Clock", "/libvarnolt.so", varnolt::kClockClass},
        {"Sorvent.Bussola", "Bussola", "/libsorvent.so", sorvent::kBussolaClass},
    };
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const auto& row = kRows[i];
        const qthost::CatalogClass& listed = classes[i];
        SCOPED_TRACE(row.progId);
        EXPECT_EQ(listed.progId, QString::fromLatin1(row.progId));
        EXPECT_EQ(listed.name, QString::fromLatin1(row.name));
        EXPECT_TRUE(listed.library.endsWith(QString::fromLatin1(row.library))) << listed.library.toStdString();
        EXPECT_EQ(listed.registry, QStringLiteral(CTL_TEST_REGISTRY));
        EXPECT_EQ(listed.designSize, QSizeF(row.cls.design.surface.width, row.cls.design.surface.height));
        std::string error;
        ASSERT_NE(row.cls.toolbox, nullptr);
        EXPECT_EQ(listed.picture, qthost::toolboxImage(*row.cls.toolbox, error));
        EXPECT_TRUE(listed.pictureProblem.isEmpty()) << listed.pictureProblem.toStdString();
        EXPECT_TRUE(listed.available()) << listed.problem.toStdString();
    }
}

TEST(ClassCatalog, TheFirstFileWinsAndWhatCannotBeUsedSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Searched first: the clock's ProgID, in other letters, sent to a library that is gone.
    const std::string moved = dir.filePath(QStringLiteral("moved.json")).toStdString();
    rt::updateRegistry(moved, [](std::vector<rt::RegisteredClass>& classes) {
        std::vector<rt::RegisteredClass> entries = rt::registrationOf(varnolt::kModule, "/nonexistent/libvarnolt.so");
        for (rt::RegisteredClass& entry : entries) entry.progId = "DELVARO.CLOCK";
        rt::addClasses(classes, entries);
    });
    // Searched last, after every class has been found: a file that is not a registry.
    const QString garbled = dir.filePath(QStringLiteral("garbled.json"));
    {
        QFile file(garbled);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    const std::vector<std::string> files{moved, CTL_TEST_REGISTRY, garbled.toStdString()};
    std::string cannotLoad;
    {
        rt::Loader probe({moved});
        rt::Ref<rt::Control> none;
        ASSERT_TRUE(host::failed(probe.create("Delvaro.Clock", none, cannotLoad)));
    }

    rt::Loader loader(files);
    const std::vector<qthost::CatalogClass> classes = qthost::catalogClasses(loader, files);
    ASSERT_EQ(classes.size(), 3u);

    const qthost::CatalogClass& clock = classes[0];  // the bundled clock is not listed again
    EXPECT_EQ(clock.progId, QStringLiteral("DELVARO.CLOCK"));
    EXPECT_EQ(clock.name, QStringLiteral("CLOCK"));  // from the ProgID: there is no type information
    EXPECT_EQ(clock.library, QStringLiteral("/nonexistent/libvarnolt.so"));
    EXPECT_EQ(clock.registry, QString::fromStdString(moved));
    EXPECT_FALSE(clock.available());
    EXPECT_EQ(clock.problem.toStdString(), cannotLoad);

    EXPECT_EQ(classes[1].progId, QStringLiteral("Sorvent.Bussola"));
    EXPECT_TRUE(classes[1].available()) << classes[1].problem.toStdString();

    const qthost::CatalogClass& unreadable = classes[2];
    EXPECT_TRUE(unreadable.progId.isEmpty());
    EXPECT_EQ(unreadable.name, QStringLiteral("garbled.json"));
    EXPECT_EQ(unreadable.registry, garbled);
    EXPECT_FALSE(unreadable.available());
    EXPECT_TRUE(unreadable.problem.contains(garbled)) << unreadable.problem.toStdString();
}

}  // namespace
}  // namespace qttest
