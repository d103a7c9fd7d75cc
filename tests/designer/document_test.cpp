// Documents: the dirty mark, save and open byte for byte, the question before unsaved
// changes go, errors that name the file and lose nothing, a class that is not available
// kept as a placeholder, and the form's own properties.

#include <QFile>

#include "container/qt/designer/placeholder_widget.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

class DocumentTest : public DesignerTest {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void write(const QString& path, const QByteArray& text)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    // Qt shows the modified mark only where the title holds the "[*]" marker, so the flag alone
    // would not prove that the user sees it.
    bool marked() const { return window->isWindowModified() && window->windowTitle().contains(QLatin1String("[*]")); }
};

TEST_F(DocumentTest, APropertyEditMarksTheFormAndItsUndoRestoresTheSavedProperties)
{
    EXPECT_FALSE(marked());
    qthost::ControlWidget* clock = placeClock();
    EXPECT_TRUE(marked());
    ASSERT_TRUE(window->saveAs(file("form.json")));
    EXPECT_FALSE(marked());
    // Taken right after the save, so the undo below is compared with what the file holds.
    const QStringList saved = propertiesOf(entryOf(QStringLiteral("Clock1")));

    QString error;
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("MinuteColor"), QColor(255, 0, 255), &error));
    EXPECT_TRUE(marked());
    // Colours read back as one number with red in the lowest byte; magenta reads the same in
    // either order.
    EXPECT_EQ(clock->get(QStringLiteral("MinuteColor")).toInt(), 0xFF00FF);
    EXPECT_NE(propertiesOf(entryOf(QStringLiteral("Clock1"))), saved);

    window->undoStack().undo();
    EXPECT_FALSE(marked());  // back where it was saved
    EXPECT_EQ(propertiesOf(entryOf(QStringLiteral("Clock1"))), saved);
    window->undoStack().redo();
    EXPECT_TRUE(marked());
    EXPECT_EQ(clock->get(QStringLiteral("MinuteColor")).toInt(), 0xFF00FF);
}

TEST_F(DocumentTest, SeveralControlsEditTogetherAsOneStep)
{
    qthost::ControlWidget* one = placeClock({16, 16});
    qthost::ControlWidget* two = placeClock({240, 16});
    const int steps = window->undoStack().count();
    QString error;
    ASSERT_TRUE(editor().editControls({one, two}, QStringLiteral("BorderColor"), QColor(0, 128, 0), &error));
    // The two placements made two steps; the edit of both clocks adds a single third one, and one
    // undo therefore resets both.
    EXPECT_EQ(window->undoStack().count(), steps + 1);
    for (qthost::ControlWidget* clock : {one, two}) EXPECT_EQ(clock->get(QStringLiteral("BorderColor")).toInt(), 0x008000);
    window->undoStack().undo();
    for (qthost::ControlWidget* clock : {one, two}) EXPECT_EQ(clock->get(QStringLiteral("BorderColor")).toInt(), 0x878787);
    // When a later one refuses, the earlier ones get their old value back.
    ASSERT_TRUE(editor().place(QStringLiteral("Sorvent.Bussola"), QStringLiteral("Bussola"), QRect(16, 240, 0, 0), &error));
    auto* compass = qobject_cast<qthost::ControlWidget*>(form().item(QStringLiteral("Bussola1")));
    const int before = window->undoStack().count();
    // The order of the list matters: the clock accepts HourColor and comes first, so it has
    // already changed when the compass refuses, and the check below sees whether it was put back.
    EXPECT_FALSE(editor().editControls({one, compass}, QStringLiteral("HourColor"), QColor(255, 0, 0), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Bussola1"))) << error.toStdString();
    EXPECT_EQ(one->get(QStringLiteral("HourColor")).toInt(), 0xAFAFAF);
    EXPECT_EQ(window->undoStack().count(), before);
}

TEST_F(DocumentTest, AChangeTheControlReportsByItselfMarksTheForm)
{
    qthost::ControlWidget* clock = placeClock();
    ASSERT_TRUE(window->saveAs(file("form.json")));
    ASSERT_FALSE(marked());
    // Not through the designer: as the control's own zone menu would.
    ASSERT_EQ(clock->put(QStringLiteral("ZonaVisible"), true), host::Status::Ok);
    // The undo stack still stands where it was saved, so this mark has to come from the control's
    // own report of the change.
    EXPECT_TRUE(marked());
    EXPECT_EQ(window->undoStack().count(), 1);  // no step of undo for it
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(marked());
}

TEST_F(DocumentTest, AnOutOfRangeEditIsRefusedWithTheControlsErrorAndChangesNothing)
{
    qthost::ControlWidget* clock = placeClock();
    QString error;
    // An accepted 3 goes in first, so that the check after the refusal can tell a kept value from
    // one that was clamped or reset.
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("FusoOrario"), 3, &error));
    const int steps = window->undoStack().count();
    const QStringList before = propertiesOf(entryOf(QStringLiteral("Clock1")));
    EXPECT_FALSE(editor().editControls({clock}, QStringLiteral("FusoOrario"), 40000, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Overflow"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("FusoOrario"))) << error.toStdString();
    EXPECT_EQ(clock->get(QStringLiteral("FusoOrario")).toInt(), 3);
    EXPECT_EQ(window->undoStack().count(), steps);
    EXPECT_EQ(propertiesOf(entryOf(QStringLiteral("Clock1"))), before);
}

TEST_F(DocumentTest, SavedAndOpenedAgainTheFileIsByteForByteTheSame)
{
    qthost::ControlWidget* clock = placeClock();
    QString error;
    ASSERT_TRUE(editor().place(QStringLiteral("Sorvent.Bussola"), QStringLiteral("Bussola"), QRect(240, 40, 0, 0), &error));
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("ZonaFusoOrario"), QStringLiteral("[GMT -05] New York"), &error));
    ASSERT_TRUE(editor().editControls({clock}, QStringLiteral("ShowLetters"), false, &error));
    // The form's own properties are edited along with a text and a Boolean of the clock, so the
    // round trip covers both parts of the document.
    ASSERT_TRUE(editor().editForm(QStringLiteral("BackColor"), QColor(192, 255, 192), &error)) << error.toStdString();
    ASSERT_TRUE(editor().editForm(QStringLiteral("Caption"), QStringLiteral("Orologi"), &error));
    ASSERT_TRUE(window->saveAs(file("first.json")));
    const QByteArray first = bytesOf(file("first.json"));
    // Red is the lowest byte: 192 + 255 * 256 + 192 * 65536 = 12648384.
    EXPECT_TRUE(first.contains("\"backColor\": 12648384"));
    EXPECT_TRUE(first.contains("\"caption\": \"Orologi\""));

    // The second save comes from a window that knows the form only through the file, so anything
    // lost or reordered in reading would show in the bytes.
    std::unique_ptr<qthost::DesignerWindow> other = newWindow();
    ASSERT_TRUE(other->openFile(file("first.json")));
    // Building the controls from a file must not count as an edit.
    EXPECT_FALSE(other->isModified());
    ASSERT_TRUE(other->saveAs(file("second.json")));
    EXPECT_EQ(bytesOf(file("second.json")), first);
}

TEST_F(DocumentTest, UnsavedChangesAreNeverDroppedWithoutAsking)
{
    placeClock();
    ASSERT_TRUE(window->isModified());
    answer = QMessageBox::Cancel;
    // Closing, starting a new form and opening a file each ask once; Cancel makes each return
    // false and leaves the form as it was.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->newForm());
    EXPECT_FALSE(window->openFile(QStringLiteral(SAMPLE_FORM)));
    EXPECT_NE(form().item(QStringLiteral("Clock1")), nullptr);
    ASSERT_EQ(questions.size(), 3);
    EXPECT_TRUE(questions[0].contains(QLatin1String("unsaved changes")));

    answer = QMessageBox::Save;  // a new form has no file yet: the user names one
    nextFile = file("kept.json");
    EXPECT_TRUE(window->newForm());
    // The clock is in the file although the form is now empty, so the save ran before the form was
    // cleared.
    EXPECT_TRUE(bytesOf(nextFile).contains("\"Clock1\""));
    EXPECT_TRUE(form().items().isEmpty());
    EXPECT_FALSE(window->isModified());

    // The new form was unmodified and would close without a question; another clock gives it
    // something to lose.
    placeClock();
    answer = QMessageBox::Discard;
    EXPECT_TRUE(window->close());
    // Three cancelled tries, one save and one discard make five questions.
    EXPECT_EQ(questions.size(), 5);
}

TEST_F(DocumentTest, ADocumentThatDoesNotLoadSaysWhereAndTheFormStays)
{
    placeClock();
    const QString bad = file("bad.json");
    // This is well-formed JSON with the expected format name, so the version is what gets refused
    // and not the syntax.
    write(bad, R"({"format": "ctl-form", "version": 2, "form": {}, "controls": []})");
    // With Discard the question cannot be what stops the opening, so the clock's survival below
    // shows that a failed load does not replace the form.
    answer = QMessageBox::Discard;
    EXPECT_FALSE(window->openFile(bad));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(bad)) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QLatin1String("format version 2 is not supported"))) << errors[0].toStdString();
    EXPECT_NE(form().item(QStringLiteral("Clock1")), nullptr);
    EXPECT_TRUE(window->isModified());
}

TEST_F(DocumentTest, ASaveThatFailsSaysWhyAndLosesNothing)
{
    placeClock();
    // The temporary folder is new for each test and has no such subfolder, so the file cannot be
    // created.
    const QString nowhere = file("no-such-folder/form.json");
    EXPECT_FALSE(window->saveAs(nowhere));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(nowhere)) << errors[0].toStdString();
    EXPECT_TRUE(window->isModified());
    // The path is taken over only when a save succeeds; otherwise the next plain save would go to
    // a place that never worked.
    EXPECT_TRUE(window->filePath().isEmpty());
    EXPECT_NE(form().item(QStringLiteral("Clock1")), nullptr);
}

// A valid form of 491505 twips square would be a window of 32767x32767 pixels.
TEST_F(DocumentTest, AFormPastThePixelsOfAShownFormIsNotOpened)
{
    // At 15 twips to the pixel 491505 / 15 = 32767, and 32767 * 32767 is about 1074 million
    // pixels, against a limit of 67108864, which is 8192 * 8192.
    const QString big = QStringLiteral(CTL_TEST_DATA "/documents/form-491505-twips.json");
    EXPECT_FALSE(window->openFile(big));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(big + QStringLiteral(": the form is 32767x32767 pixels on this screen, more than the "
                                                        "limit of 67108864 pixels of one shown form or control")))
        << errors[0].toStdString();
    EXPECT_TRUE(window->filePath().isEmpty());
}

TEST_F(DocumentTest, AClassThatIsNotAvailableStaysAsAPlaceholderWithItsProperties)
{
    const QString path = file("unknown.json");
    // The layout of this text matters: its key order, indentation and final line break have to
    // match what a save writes, because the end of the test compares whole files.
    write(path, R"({
  "format": "ctl-form",
  "version": 1,
  "form": {
    "name": "Strumenti",
    "caption": "Instruments",
    "width": 7200,
    "height": 5400,
    "font": {"name": "MS Sans Serif", "size": 8.25, "bold": false, "italic": false, "underline": false, "strikethrough": false}
  },
  "controls": [
    {
      "name": "Gauge1",
      "class": "Acme.Gauge",
      "left": 240,
      "top": 240,
      "width": 1500,
      "height": 900,
      "properties": [
        {"key": "Level", "type": "I2", "value": 7},
        {"key": "Caption", "type": "BSTR", "value": "pressure"}
      ]
    }
  ]
}
)");
    // The opening succeeds although an error is reported: a class that is not available costs only
    // its control, not the form.
    ASSERT_TRUE(window->openFile(path));
    ASSERT_EQ(errors.size(), 1);
    for (const char* part : {"form 'Strumenti'", "Acme.Gauge", "Gauge1", "placeholder"})
        EXPECT_TRUE(errors[0].contains(QString::fromLatin1(part))) << part << " in " << errors[0].toStdString();
    auto* placeholder = qobject_cast<qthost::PlaceholderWidget*>(form().item(QStringLiteral("Gauge1")));
    ASSERT_NE(placeholder, nullptr);
    // Twips divided by 15: 240 gives 16, 1500 gives 100 and 900 gives 60.
    EXPECT_EQ(placeholder->geometry(), QRect(16, 16, 100, 60));
    EXPECT_TRUE(placeholder->toolTip().contains(QLatin1String("Acme.Gauge")));

    // It takes part like any control: moved, then saved with every property it had.
    click(QPoint(50, 50));
    EXPECT_EQ(form().selection(), QList<QWidget*>{placeholder});
    // One grid step of 8 pixels takes the left edge from 16 to 24, which is 24 * 15 = 360 twips.
    key(Qt::Key_Right);
    ASSERT_TRUE(window->saveAs(file("again.json")));
    QByteArray again = bytesOf(file("again.json"));
    // Only the left edge may differ; the top is also 240 but has another key, so the replacement
    // does not touch it.
    QByteArray expected = bytesOf(path).replace("\"left\": 240", "\"left\": 360");
    EXPECT_EQ(again, expected);
}

TEST_F(DocumentTest, TheFormsOwnPropertiesEditAndUndo)
{
    placeClock();
    QString error;
    // Without a colour of its own the form shows the window colour, system colour 15.
    EXPECT_EQ(form().widget().property("backColor").value<host::Color>(), host::system_color::ButtonFace);
    // Each row becomes one step of undo, which the six undos at the end rely on. Width comes as an
    // integer and Height as a floating-point number, and both are accepted. BackColor is set
    // twice, first as a system colour and then as a plain one.
    const struct {
        const char* property;
        QVariant value;
    } kRows[] = {
        {"Caption", QStringLiteral("Orologi")},
        {"Width", 9000},
        {"Height", 4500.0},
        {"BackColor", QVariant::fromValue(host::Color{0x80000005})},  // a system colour
        {"BackColor", QColor(0x10, 0x20, 0x30)},
        {"Font", QVariant::fromValue(host::Font::make(u"Arial", 12, true))},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.property);
        const QString name = QString::fromLatin1(row.property);
        const QVariant before = form().formProperty(name);
        ASSERT_TRUE(editor().editForm(name, row.value, &error)) << error.toStdString();
        EXPECT_NE(form().formProperty(name), before);
        // Undo and redo leave the row's value in place, so the checks after the loop read values
        // that a redo has put there.
        window->undoStack().undo();
        window->undoStack().redo();
    }
    EXPECT_EQ(form().widget().caption(), QStringLiteral("Orologi"));
    EXPECT_EQ(form().widget().sizeInTwips(), QSizeF(9000, 4500));
    // The QColor's red 0x10 ends up in the lowest byte and its blue 0x30 in the third, hence
    // 0x302010.
    EXPECT_EQ(form().widget().backColor(), host::Color{0x302010});
    EXPECT_EQ(form().widget().property("backColor").value<host::Color>(), host::Color{0x302010});
    // Set through the Qt property and not through the editor, so it adds no step of undo.
    ASSERT_TRUE(form().widget().setProperty("backColor", QVariant::fromValue(host::Color{0x80000005})));
    EXPECT_EQ(form().widget().backColor(), host::Color{0x80000005});
    EXPECT_EQ(form().widget().formFont().name, u"Arial");
    // 0x7F000000 is neither a plain colour, whose top byte is zero, nor a system colour such as
    // 0x80000005.
    EXPECT_FALSE(editor().editForm(QStringLiteral("BackColor"), 0x7F000000, &error));
    EXPECT_TRUE(error.contains(QLatin1String("colour"))) << error.toStdString();
    EXPECT_FALSE(editor().editForm(QStringLiteral("Opacity"), 1, &error));
    // The refused edits added no steps, so six undos lead back through all the rows to the new
    // form.
    for (int i = 0; i < 6; ++i) window->undoStack().undo();
    EXPECT_EQ(form().widget().caption(), QStringLiteral("Form1"));
    // The form again has no colour of its own, which backColor() reports as an empty value, while
    // the Qt property would give the window colour instead.
    EXPECT_FALSE(form().widget().backColor().has_value());
}

}  // namespace
}  // namespace designer_test
