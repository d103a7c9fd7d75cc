/*
 * Lets the user pick a colour from a button's menu, through a dialog or from a list of system
 * colours. A choice only emits committed(); what the button shows changes through showValue() and
 * showBlank(), so a choice that is not passed back to the editor leaves it as it was. System
 * colours stay index values and are looked up in the palette only to paint them, which is why a
 * palette change repaints the swatches.
 */
#include "container/qt/designer/color_editor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "container/qt/designer/dialog_provider.h"
#include "container/qt/designer/system_color_names.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/system_colors.h"

namespace qthost {
namespace {

QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // With a pen one pixel wide this outline covers pixels 0 to 15, the edge of the pixmap.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

host::Color plainColor(const QColor& color)
{
    // Red goes in the lowest byte and blue in the third, so red 255, green 128, blue 0 gives
    // 0x000080FF. The top byte stays 0 and the alpha is dropped.
    return host::Color{static_cast<std::uint32_t>(color.red() | (color.green() << 8) | (color.blue() << 16))};
}

}  // namespace

std::optional<host::Color> colorOf(const QVariant& value)
{
    host::Variant converted;
    // A value that is invalid, does not convert or converts to empty holds no colour; a
    // host::Failure from toColor() below ends the same way and does not reach the caller.
    if (!value.isValid() || host::failed(fromQVariant(value, converted)) || converted.isEmpty()) return std::nullopt;
    try {
        return host::toColor(converted);
    } catch (const host::Failure&) {
        return std::nullopt;
    }
}

ColorEditor::ColorEditor(DialogProvider& dialogs, QWidget* parent)
    : PropertyEditor(parent), dialogs_(dialogs), button_(fillWithMenuButton(Qt::ToolButtonTextBesideIcon))
{
    QMenu* menu = button_->menu();
    QAction* dialog = menu->addAction(tr("Choose colour..."), this, [this] { chooseFromDialog(); });
    dialog->setObjectName(QStringLiteral("colorDialog"));
    QMenu* system = menu->addMenu(tr("System colours"));
    system->setObjectName(QStringLiteral("systemColors"));
    for (std::uint32_t index = 0; index < kSystemColorCount; ++index) {
        QString name = systemColorName(index);
        // An index without a name gets no entry in the menu.
        if (name.isEmpty()) continue;
        host::Color color{0x80000000u | index};
        QAction* action = system->addAction(swatch(toQColor(color, palette())), name, this,
                                            [this, color] { emit committed(QVariant::fromValue(color)); });
        // changeEvent() reads the index back to paint this entry's swatch again.
        action->setData(index);
    }
}

// A refresh that finds the same colour paints nothing new.
void ColorEditor::showValue(const QVariant& value)
{
    std::optional<host::Color> color = colorOf(value);
    if (color != shown_) showColor(color);
}

void ColorEditor::showBlank()
{
    if (shown_) showColor(std::nullopt);
}

QString ColorEditor::colorText(host::Color color)
{
    if (color.isSystem()) {
        QString name = systemColorName(color.systemIndex());
        return name.isEmpty() ? tr("System colour %1").arg(color.systemIndex()) : name;
    }
    // Not a system colour, yet its top byte is in use: #RRGGBB would hide that, so the raw value
    // is shown in eight digits, such as 0x02000001.
    if ((color.value & 0xFF000000u) != 0)
        return QStringLiteral("0x") + QString::number(color.value, 16).rightJustified(8, QLatin1Char('0')).toUpper();
    return QColor(color.red(), color.green(), color.blue()).name(QColor::HexRgb).toUpper();
}

void ColorEditor::showColor(std::optional<host::Color> color)
{
    shown_ = color;
    button_->setText(color ? colorText(*color) : QString());
    button_->setIcon(color ? swatch(toQColor(*color, palette())) : QIcon());
}

void ColorEditor::chooseFromDialog()
{
    // A system colour opens the dialog at the colour it has in the current palette; accepting it
    // commits a plain colour, no longer the system one.
    QColor initial = shown_ ? toQColor(*shown_, palette()) : QColor(Qt::white);
    std::optional<QColor> chosen = dialogs_.chooseColor(initial, this);
    if (!chosen || !chosen->isValid()) return;
    emit committed(QVariant::fromValue(plainColor(*chosen)));
}

// System colours follow the palette: their swatches are painted again when it changes.
void ColorEditor::changeEvent(QEvent* event)
{
    PropertyEditor::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    // Calls showColor() directly, because showValue() would find the same colour and paint
    // nothing.
    showColor(shown_);
    auto* system = button_->menu() ? button_->menu()->findChild<QMenu*>(QStringLiteral("systemColors")) : nullptr;
    if (!system) return;
    for (QAction* action : system->actions())
        action->setIcon(swatch(toQColor(host::Color{0x80000000u | action->data().toUInt()}, palette())));
}

}  // namespace qthost
