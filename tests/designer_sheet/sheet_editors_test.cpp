// Each editor of the property sheet on a real clock: what the user does in it, what reaches
// the sink, what the control then holds and what the field shows; and the control's refusal
// shown beside the field with the old value kept.

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "container/qt/designer/color_editor.h"
#include "container/qt/services/font_map.h"
#include "container/qt/services/qvariant_convert.h"
#include "tests/designer_sheet/sheet_fixture.h"

namespace {

using sheettest::colorBits;
using sheettest::settle;

// Each test starts with one clock selected in a visible, active sheet and works on the real
// control; the fixture's sink carries the edits over.
class SheetEditors : public sheettest::SheetTest {
protected:
    void SetUp() override
    {
        clock = add("Delvaro.Clock", QStringLiteral("Clock1"));
        ASSERT_TRUE(clock);
        sheet.show();
        sheet.activateWindow();
        // Typing and focus need an active window, so this comes before any field is used. A fatal
        // failure in SetUp makes the test framework skip the test body, which may therefore rely
        // on the clock and the window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        sheet.showControls({clock});
        settle();  // lays the fields out where a click finds them
    }
    QVariant get(const char* name) { return clock->get(QString::fromLatin1(name)); }

    qthost::ControlWidget* clock = nullptr;
};

TEST_F(SheetEditors, AColourFromTheDialogOrASystemColourByName)
{
    const std::uint32_t before = colorBits(get("HourColor"));
    // Red FF, green 80, blue 00. The control keeps red in the lowest byte, so the same colour
    // reads 0x000080FF there and #FF8000 in the field.
    dialogs->color = QColor(0xFF, 0x80, 0x00);
    pick(QStringLiteral("HourColor"), QStringLiteral("colorDialog"));
    // The dialog opens on the current colour, unpacked from the lowest byte up: red, then green,
    // then blue.
    EXPECT_EQ(dialogs->initialColor, QColor(before & 0xFF, (before >> 8) & 0xFF, (before >> 16) & 0xFF));
    ASSERT_EQ(sink.edits.size(), 1u);
    // The edit carries the colour type and not a bare integer, which tells the receiver that it is
    // a colour.
    EXPECT_EQ(sink.edits.back().value.typeId(), qMetaTypeId<host::Color>());
    EXPECT_EQ(colorBits(get("HourColor")), 0x000080FFu);
    EXPECT_EQ(field<QToolButton>(QStringLiteral("HourColor"))->text(), QStringLiteral("#FF8000"));

    // A system colour reaches the control as one, not as what today's palette paints.
    pick(QStringLiteral("DigitalBackColor"), QStringLiteral("Button face"));
    ASSERT_EQ(sink.edits.size(), 2u);
    EXPECT_EQ(sink.edits.back().value.value<host::Color>(), host::Color{0x8000000F});
    EXPECT_EQ(colorBits(get("DigitalBackColor")), 0x8000000Fu);
    EXPECT_EQ(field<QToolButton>(QStringLiteral("DigitalBackColor"))->text(), QStringLiteral("Button face"));

    // A cancelled dialog changes nothing.
    dialogs->color.reset();
    // An empty answer stands for Cancel. The count stays at the two edits made above, so the old
    // colour is not written again either.
    pick(QStringLiteral("HourColor"), QStringLiteral("colorDialog"));
    EXPECT_EQ(sink.edits.size(), 2u);
    EXPECT_EQ(colorBits(get("HourColor")), 0x000080FFu);
}

// colorText() is static and is tested without a sheet. With the top byte 0 a value is plain RGB;
// with 0x80 the rest is a system colour's index, so 0x80000019 is 25, which has no name here and
// shows its number. Any other top byte, as in 0x01FFFFFF, leaves the value in raw hex.
TEST(ColorEditor, NamesSystemColoursAndWritesPlainOnesAsRgb)
{
    struct Row {
        std::uint32_t value;
        const char* text;
    };
    const Row rows[] = {
        {0x000080FF, "#FF8000"},         {0x00000000, "#000000"},       {0x80000005, "Window background"},
        {0x8000000F, "Button face"},     {0x8000001E, "Menu bar"},      {0x80000019, "System colour 25"},
        {0x8000001F, "System colour 31"}, {0x01FFFFFF, "0x01FFFFFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(qthost::ColorEditor::colorText(host::Color{row.value}).toStdString(), row.text);
    }
}

TEST_F(SheetEditors, AFontFromTheDialogKeepsItsDesignNameWhenTheFaceStays)
{
    auto* button = field<QPushButton>(QStringLiteral("Font"));
    ASSERT_TRUE(button);
    const host::Font::Attributes before = get("Font").value<host::FontRef>()->attributes();
    dialogs->font = [](QFont font) -> std::optional<QFont> {
        font.setPointSizeF(14);
        font.setItalic(true);
        return font;
    };
    button->click();
    settle();
    // The dialog gets the face that stands in for the font's name on this system, which may differ
    // from the name the control holds.
    EXPECT_EQ(dialogs->initialFont.family(), qthost::faceFor(before.name));
    ASSERT_EQ(sink.edits.size(), 1u);
    // Starts from a copy of the old attributes, so the comparison also shows that the name and
    // everything else the dialog left alone came through unchanged.
    host::Font::Attributes expected = before;
    expected.size = 14;
    expected.italic = true;
    EXPECT_EQ(get("Font").value<host::FontRef>()->attributes(), expected);
    EXPECT_TRUE(button->text().startsWith(QString::fromStdU16String(before.name) + QStringLiteral(", 14 pt")))
        << button->text().toStdString();

    // Another face is saved by the name the dialog gives it.
    dialogs->font = [](const QFont&) -> std::optional<QFont> { return QFont(QStringLiteral("Liberation Serif"), 10); };
    button->click();
    settle();
    EXPECT_EQ(get("Font").value<host::FontRef>()->name(), u"Liberation Serif");
    EXPECT_EQ(button->text(), QStringLiteral("Liberation Serif, 10 pt"));
}

TEST_F(SheetEditors, ABooleanByItsCheckBox)
{
    auto* box = field<QCheckBox>(QStringLiteral("ShowLetters"));
    ASSERT_TRUE(box);
    const bool before = get("ShowLetters").toBool();
    EXPECT_EQ(box->isChecked(), before);
    // Two clicks, first to the opposite value and then back, so both directions are tested
    // whatever the clock starts with.
    for (bool expected : {!before, before}) {
        SCOPED_TRACE(expected);
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
        ASSERT_FALSE(sink.edits.empty());
        EXPECT_EQ(sink.edits.back().value, QVariant(expected));
        EXPECT_EQ(get("ShowLetters").toBool(), expected);
        EXPECT_EQ(box->isChecked(), expected);
    }
    EXPECT_EQ(sink.edits.size(), 2u);
}

TEST_F(SheetEditors, AnIntegerTheControlRefusesShowsItsErrorAndKeepsTheOldValue)
{
    struct Row {
        const char* property;
        const char* typed;  // reaches the control, which refuses it
        const char* error;
        const char* good;   // then taken, and the message goes
    };
    // A 16-bit integer runs from -32768 to 32767, so -32769 is the first value below it. The rows
    // run on the same clock: the second starts from the 3 the first left, which is why the old
    // value is read anew for each row.
    const Row rows[] = {
        {"FusoOrario", "40000", "FusoOrario of Clock1: Overflow", "3"},             // beyond 16 bits
        {"FusoOrario", "-32769", "FusoOrario of Clock1: Overflow", "-2"},
        {"BackStyle", "2", "BackStyle of Clock1: InvalidPropertyValue", "1"},  // the label takes 0 or 1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const QString name = QString::fromLatin1(row.property);
        const QVariant before = clock->get(name);
        const std::size_t edits = sink.edits.size();
        type(name, QString::fromLatin1(row.typed));
        // The edit is recorded although it fails: the spin box lets values beyond the type
        // through, so that the control gives the verdict and the user sees its error.
        ASSERT_EQ(sink.edits.size(), edits + 1);
        EXPECT_EQ(sink.edits.back().value.toString(), QString::fromLatin1(row.typed));
        EXPECT_EQ(sheet.errorText(name).toStdString(), row.error);
        EXPECT_EQ(clock->get(name), before);
        EXPECT_EQ(field<QAbstractSpinBox>(name)->text(), before.toString());

        type(name, QString::fromLatin1(row.good));
        EXPECT_EQ(clock->get(name).toString(), QString::fromLatin1(row.good));
        EXPECT_EQ(sheet.errorText(name), QString());
        EXPECT_EQ(field<QAbstractSpinBox>(name)->text(), QString::fromLatin1(row.good));
    }
}

TEST_F(SheetEditors, ANumberFieldTakesNumbersAndSaysWhatIsNone)
{
    type(QStringLiteral("Hours"), QStringLiteral("seven"));
    // Text that is no number stops in the editor: nothing reaches the sink, and the message is the
    // editor's own, without the control's name.
    EXPECT_TRUE(sink.edits.empty());
    EXPECT_EQ(sheet.errorText(QStringLiteral("Hours")), QStringLiteral("'seven' is not a number"));

    // type() selects the whole field first, so this replaces whatever the failed attempt left
    // there.
    type(QStringLiteral("Hours"), QStringLiteral("7.5"));
    ASSERT_EQ(sink.edits.size(), 1u);
    EXPECT_EQ(sink.edits.back().value, QVariant(7.5));
    EXPECT_EQ(get("Hours").toDouble(), 7.5);
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("Hours"))->text(), QStringLiteral("7.5"));
    EXPECT_EQ(sheet.errorText(QStringLiteral("Hours")), QString());
}

TEST_F(SheetEditors, TextAndADateShowWhatTheControlMadeOfThem)
{
    type(QStringLiteral("ZonaFusoOrario"), QStringLiteral("[GMT +02] Atene"));
    EXPECT_EQ(get("ZonaFusoOrario").toString(), QStringLiteral("[GMT +02] Atene"));

    // The clock keeps the time of day of a date: the field shows that, on day 0.
    auto* date = field<QDateTimeEdit>(QStringLiteral("ClockTime"));
    ASSERT_TRUE(date);
    // Set in one go, since a date field takes typing section by section. Return then commits it,
    // as in the other fields.
    date->setDateTime(QDateTime(QDate(2026, 12, 18), QTime(14, 30, 0)));
    QTest::keyClick(date, Qt::Key_Return);
    settle();
    ASSERT_EQ(sink.edits.size(), 2u);
    // The sink gets the full date as entered; it is the control that drops the day. Day 0 of its
    // dates is 1899-12-30, so 14:30 comes back as that day at 14:30.
    EXPECT_EQ(sink.edits.back().value, QVariant(QDateTime(QDate(2026, 12, 18), QTime(14, 30, 0))));
    EXPECT_EQ(get("ClockTime").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(14, 30, 0)));
    EXPECT_EQ(date->text(), QStringLiteral("1899-12-30 14:30:00"));
}

TEST_F(SheetEditors, APictureFromAFileOrNone)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("dial.png"));
    // Width and height differ, so swapping them anywhere on the way would show.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good));
    const QString bad = dir.filePath(QStringLiteral("notes.png"));
    {
        // The block closes the file, and so writes out its text, before the sheet tries to load
        // it. The name ends in .png all the same, so only the content can give it away.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    auto* button = field<QToolButton>(QStringLiteral("Picture"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("(none)"));

    dialogs->pictureFile = good;
    pick(QStringLiteral("Picture"), QStringLiteral("pictureFromFile"));
    host::PictureRef picture = get("Picture").value<host::PictureRef>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->widthPixels(), 16);
    EXPECT_EQ(picture->heightPixels(), 12);
    EXPECT_EQ(button->text(), QStringLiteral("Picture, 16 x 12"));

    // A file that holds no picture: the message names it, and the picture stays.
    dialogs->pictureFile = bad;
    pick(QStringLiteral("Picture"), QStringLiteral("pictureFromFile"));
    // Still the one edit of the good picture: a file that cannot be loaded is reported by the
    // editor and never becomes an edit.
    EXPECT_EQ(sink.edits.size(), 1u);
    EXPECT_TRUE(sheet.errorText(QStringLiteral("Picture")).contains(bad)) << sheet.errorText(QStringLiteral("Picture")).toStdString();
    EXPECT_EQ(get("Picture").value<host::PictureRef>(), picture);

    pick(QStringLiteral("Picture"), QStringLiteral("pictureNone"));
    ASSERT_EQ(sink.edits.size(), 2u);
    // No picture is a null reference, and clearing it goes through the sink as an ordinary edit.
    // It also removes the message the bad file left.
    EXPECT_FALSE(get("Picture").value<host::PictureRef>());
    EXPECT_EQ(button->text(), QStringLiteral("(none)"));
    EXPECT_EQ(sheet.errorText(QStringLiteral("Picture")), QString());
}

}  // namespace
