// The zoom, 50 to 400 %: the canvas shows the form and its controls larger or smaller and
// sharp, the mouse and the keys edit in the form's own pixels and twips at every zoom, and
// the zoom is a view: the same edits give the same document at every zoom, and changing it
// is no edit.

#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "container/qt/designer/geometry_report.h"
#include "container/qt/designer/handles.h"
#include "container/qt/designer/property_editors.h"
#include "container/qt/designer/property_sheet.h"
#include "container/qt/designer/run_window.h"
#include "container/qt/designer/zoom_steps.h"
#include "container/qt/render/render.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

class ZoomTest : public DesignerTest {
protected:
    // A fresh window, as each row of a table needs.
    void freshWindow()
    {
        window = newWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QString sheetText(const char* name) const
    {
        qthost::PropertyEditor* editor = window->sheet().placementEditor(QString::fromLatin1(name));
        return editor ? editor->findChild<QLineEdit*>()->text() : QString();
    }
    // A press, two moves and a release on the overlay, at points of the overlay.
    void dragOnOverlay(QPoint from, QPoint to)
    {
        QTest::mousePress(&overlay(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&overlay(), (from + to) / 2);
        QTest::mouseMove(&overlay(), to);
        QTest::mouseRelease(&overlay(), Qt::LeftButton, {}, to);
    }
};

// The mean difference of two images of one size, per channel, 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

TEST_F(ZoomTest, PlacedDraggedAndResizedAtEachZoomLandsOnTheSameTwips)
{
    const double kZooms[] = {1, 0.5, 2, 4};  // 100 % first: its document is the reference
    std::string reference;
    QByteArray referenceFile;
    int referenceSteps = 0;
    for (double zoom : kZooms) {
        SCOPED_TRACE(zoom);
        freshWindow();
        window->setZoom(zoom);
        ASSERT_EQ(form().zoom(), zoom);
        const double tpp = form().twipsPerPixel();
        qthost::ControlWidget* clock = drop(QStringLiteral("Delvaro.Clock"), QPoint(40, 32));
        ASSERT_NE(clock, nullptr);
        const QRect placed = form().rectOf(clock);
        EXPECT_EQ(placed.topLeft(), QPoint(40, 32));
        // The widget shows it zoom times as large.
        EXPECT_EQ(clock->geometry(), QRect(qRound(40 * zoom), qRound(32 * zoom), qRound((40 + placed.width()) * zoom) - qRound(40 * zoom),
                                           qRound((32 + placed.height()) * zoom) - qRound(32 * zoom)));

        // A drag by 26, 15 pixels of the form snaps to the grid: 24, 16.
        drag(QPoint(100, 80), QPoint(126, 95));
        EXPECT_EQ(form().rectOf(clock).topLeft(), QPoint(64, 48));
        // The bottom right handle, dragged by 17, 9 pixels of the form: 16, 8 on the grid.
        const QRect shownOnOverlay = qthost::handleRects(form().shown(form().rectOf(clock)).translated(form().widget().pos()))
                                         [static_cast<int>(qthost::Handle::BottomRight) - 1];
        const QPoint handle = shownOnOverlay.center();
        dragOnOverlay(handle, handle + QPoint(qRound(17 * zoom), qRound(9 * zoom)));
        const QRect resized = form().rectOf(clock);
        EXPECT_EQ(resized, qthost::resizedRect(QRect(QPoint(64, 48), placed.size()), qthost::Handle::BottomRight,
                                               QPoint(17, 9), 8));
        // The keys: a grid step right, Ctrl: a pixel down, Shift: a grid step wider.
        key(Qt::Key_Right);
        key(Qt::Key_Down, Qt::ControlModifier);
        key(Qt::Key_Right, Qt::ShiftModifier);
        const QRect keyed = form().rectOf(clock);
        EXPECT_EQ(keyed, QRect(72, 49, resized.width() + 8, resized.height()));

        const doc::ControlEntry entry = [&] {
            doc::ControlEntry out;
            QString error;
            EXPECT_TRUE(form().entryOf(clock, out, &error)) << error.toStdString();
            return out;
        }();
        EXPECT_EQ(entry.left, static_cast<host::Single>(72 * tpp));
        EXPECT_EQ(entry.top, static_cast<host::Single>(49 * tpp));
        EXPECT_EQ(entry.width, static_cast<host::Single>(keyed.width() * tpp));
        // The sheet and the status bar count in the form's pixels and twips at every zoom.
        EXPECT_EQ(sheetText("Left"), QString::number(qRound(72 * tpp)));
        EXPECT_EQ(window->sheet().placementPixels(QStringLiteral("Left")), QStringLiteral("72 px"));
        EXPECT_TRUE(canvas().lastGeometry().contains(QStringLiteral("(72, 49, ")))
            << canvas().lastGeometry().toStdString();

        const QString path = dir.filePath(QStringLiteral("zoomed-%1.json").arg(qthost::zoomPercent(zoom)));
        ASSERT_TRUE(window->saveAs(path));
        if (zoom == 1) {
            reference = documentText();
            referenceFile = bytesOf(path);
            referenceSteps = window->undoStack().count();
        } else {
            EXPECT_EQ(documentText(), reference);
            EXPECT_EQ(bytesOf(path), referenceFile);
            EXPECT_EQ(window->undoStack().count(), referenceSteps);
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ZoomTest, ChangingTheZoomIsNoEditAndKeepsEveryTwip)
{
    // Twips off the pixel grid, and a form size off it too: what 100 % saves is what every
    // zoom saves.
    doc::FormDocument document;
    document.name = "Zoomed";
    document.caption = "Zoomed";
    document.width = 7213;
    document.height = 5407;
    auto entry = [](const char* name, const char* classId, host::Single left, host::Single top, host::Single width,
                    host::Single height) {
        doc::ControlEntry out;
        out.name = name;
        out.classId = classId;
        out.left = left;
        out.top = top;
        out.width = width;
        out.height = height;
        return out;
    };
    document.controls.push_back(entry("Clock1", "Delvaro.Clock", 143, 97, 3007, 2893));
    // A compass keeps itself square: it sets its own height at every zoom.
    document.controls.push_back(entry("Bussola1", "Sorvent.Bussola", 3613, 367, 1517, 1517));
    form().load(document, QStringLiteral("zoomed.json"));
    window->undoStack().clear();
    window->undoStack().setClean();
    const std::string atFull = documentText();
    form().selectNames({QStringLiteral("Clock1")});
    const QString left = sheetText("Left"), width = sheetText("Width");
    const QString leftPixels = window->sheet().placementPixels(QStringLiteral("Left"));
    ASSERT_FALSE(left.isEmpty());
    for (double zoom : qthost::zoomSteps()) {
        SCOPED_TRACE(zoom);
        window->setZoom(zoom);
        qttest::settle();
        EXPECT_EQ(documentText(), atFull);
        const QWidget* shownCompass = form().item(QStringLiteral("Bussola1"));
        EXPECT_LE(std::abs(shownCompass->width() - shownCompass->height()), 1);
        EXPECT_EQ(window->undoStack().count(), 0);
        EXPECT_FALSE(window->isModified());
        EXPECT_EQ(sheetText("Left"), left);
        EXPECT_EQ(sheetText("Width"), width);
        EXPECT_EQ(window->sheet().placementPixels(QStringLiteral("Left")), leftPixels);
        // The form's widget shows it at the zoom.
        EXPECT_EQ(form().widget().width(), qRound(form().formSize().width() * zoom));
    }
    // An edit at one zoom, undone at another.
    window->setZoom(3);
    key(Qt::Key_Right);
    window->setZoom(2.0 / 3.0);
    window->undoStack().undo();
    EXPECT_EQ(documentText(), atFull);
    window->setZoom(1);
    EXPECT_EQ(documentText(), atFull);
    EXPECT_EQ(form().rectOf(form().item(QStringLiteral("Clock1"))), form().item(QStringLiteral("Clock1"))->geometry());
}

TEST_F(ZoomTest, ControlsAreDrawnSharpAtTwiceTheSize)
{
    QString error;
    qthost::ControlWidget* clock =
        editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(16, 16, 0, 0), &error);
    ASSERT_NE(clock, nullptr) << error.toStdString();
    form().select({});
    qttest::settle();
    const QImage atFull = qthost::renderImage(*clock);
    const QImage atRatio2 = qthost::renderImage(*clock, 2.0);  // what a screen of twice the density shows
    window->setZoom(2);
    qttest::settle();
    ASSERT_EQ(clock->size(), atFull.size() * 2);
    const QImage zoomed = qthost::renderImage(*clock);
    // Drawn again at the size, as at twice the pixel ratio: nearer to that than a bitmap
    // made larger, blurred or with doubled pixels.
    const double drawn = meanDifference(zoomed, atRatio2);
    for (Qt::TransformationMode mode : {Qt::SmoothTransformation, Qt::FastTransformation}) {
        SCOPED_TRACE(mode == Qt::SmoothTransformation ? "smoothly scaled" : "pixels doubled");
        const double scaled = meanDifference(atFull.scaled(atFull.size() * 2, Qt::IgnoreAspectRatio, mode), atRatio2);
        EXPECT_LT(drawn, scaled * 0.6) << "drawn " << drawn << ", scaled " << scaled;
    }
}

TEST_F(ZoomTest, TheKeysTheBoxAndTheWheelStepThroughTheZooms)
{
    auto* box = window->findChild<QComboBox*>(QStringLiteral("zoomBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QStringLiteral("100 %"));
    window->activateWindow();
    overlay().setFocus();
    struct Row {
        const char* what;
        QKeyCombination keys;
        int percent;
    };
    const Row kRows[] = {
        {"Ctrl+= zooms in", Qt::CTRL | Qt::Key_Equal, 125},
        {"Ctrl++ zooms in", Qt::CTRL | Qt::Key_Plus, 150},
        {"Ctrl+- zooms out", Qt::CTRL | Qt::Key_Minus, 125},
        {"Ctrl+0 is the actual size", Qt::CTRL | Qt::Key_0, 100},
        {"out", Qt::CTRL | Qt::Key_Minus, 75},
        {"out", Qt::CTRL | Qt::Key_Minus, 67},
        {"out to the least", Qt::CTRL | Qt::Key_Minus, 50},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        QTest::keyClick(&overlay(), row.keys.key(), row.keys.keyboardModifiers());
        EXPECT_EQ(qthost::zoomPercent(window->zoom()), row.percent);
        EXPECT_EQ(box->currentText(), QStringLiteral("%1 %").arg(row.percent));
    }
    EXPECT_FALSE(window->action(QStringLiteral("actionZoomOut"))->isEnabled());
    box->setCurrentIndex(box->count() - 1);
    emit box->activated(box->count() - 1);
    EXPECT_EQ(window->zoom(), 4.0);
    EXPECT_FALSE(window->action(QStringLiteral("actionZoomIn"))->isEnabled());

    // Ctrl+wheel over the canvas: a notch a step; the wheel alone scrolls.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(20, 20);
        QWheelEvent event(at, overlay().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // As the overlay, which takes no wheel, passes it on to the canvas.
        QApplication::sendEvent(canvas().viewport(), &event);
    };
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), 3.0);
    wheel(60, Qt::ControlModifier);  // half a notch: not yet
    EXPECT_EQ(window->zoom(), 3.0);
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), 4.0);
    wheel(-120, {});
    EXPECT_EQ(window->zoom(), 4.0);

    // The point of the form under the mouse stays under it, on a form that scrolls at every
    // zoom.
    window->setZoom(1);
    QString error;
    ASSERT_TRUE(form().setFormProperty(QStringLiteral("Width"), 30000, &error)) << error.toStdString();
    ASSERT_TRUE(form().setFormProperty(QStringLiteral("Height"), 30000, &error)) << error.toStdString();
    const QPoint mouse(150, 120);  // of the viewport, over the form
    auto formPointAt = [&](QPoint viewportPoint) {
        const QPointF shown = QPointF(form().widget().mapFrom(canvas().viewport(), viewportPoint));
        return shown / form().zoom();
    };
    const QPointF before = formPointAt(mouse);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent event(mouse, canvas().viewport()->mapToGlobal(mouse), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas().viewport(), &event);
    }
    EXPECT_EQ(window->zoom(), 2.0);
    const QPointF after = formPointAt(mouse);
    EXPECT_LT(std::abs(after.x() - before.x()), 1.0) << after.x() << " " << before.x();
    EXPECT_LT(std::abs(after.y() - before.y()), 1.0) << after.y() << " " << before.y();
    EXPECT_EQ(window->undoStack().count(), 0);
}

TEST_F(ZoomTest, TheRunningFormIsAtItsActualSize)
{
    window->setZoom(2);
    QString error;
    qthost::ControlWidget* clock =
        editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(16, 24, 0, 0), &error);
    ASSERT_NE(clock, nullptr) << error.toStdString();
    const QRect atFull = form().rectOf(clock);
    window->startRun();
    ASSERT_NE(window->runWindow(), nullptr);
    qthost::ControlWidget* running = window->runWindow()->form().control(QStringLiteral("Clock1"));
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->geometry(), atFull);
    EXPECT_EQ(window->runWindow()->form().size(), form().formSize());
    window->stopRun();
    EXPECT_EQ(window->zoom(), 2.0);
    EXPECT_EQ(form().rectOf(clock), atFull);
}

TEST_F(ZoomTest, TheGeometryReportSaysWhereTheControlsAreOnTheScreen)
{
    QString error;
    qthost::ControlWidget* clock =
        editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"), QRect(16, 24, 0, 0), &error);
    ASSERT_NE(clock, nullptr) << error.toStdString();
    const QRect atFull = form().rectOf(clock);
    auto reported = [&] {
        for (const QString& line : qthost::geometryReport(*window).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("item Clock1 "))) return line;
        return QString();
    };
    const struct {
        double zoom;
        QRect onForm;  // where the report puts it, from the form's corner
    } kRows[] = {
        {1, atFull},
        {2, QRect(atFull.topLeft() * 2, atFull.size() * 2)},
        {0.5, QRect(atFull.topLeft() / 2, atFull.size() / 2)},
        {1, atFull},  // and back: the e2e tests drive the designer at 100 %
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.zoom);
        window->setZoom(row.zoom);
        const QPoint corner = form().widget().mapToGlobal(row.onForm.topLeft());
        EXPECT_EQ(reported(), QStringLiteral("item Clock1 %1 %2 %3 %4")
                                  .arg(corner.x()).arg(corner.y()).arg(row.onForm.width()).arg(row.onForm.height()));
    }
}

}  // namespace
}  // namespace designer_test
