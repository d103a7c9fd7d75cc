#pragma once
// The editor of an OLE_COLOR property: a button showing the colour (a swatch, and its
// name for a system colour or #RRGGBB for a plain one) whose menu offers the colour dialog
// and every system colour by name. Its value is a host::Color, so a system colour reaches
// the control as 0x80000000 + n and not as the colour it shows in today's palette.

#include <optional>

#include "container/qt/designer/property_editors.h"
#include "host/types.h"

class QToolButton;

namespace qthost {

class DialogProvider;

class ColorEditor final : public PropertyEditor {
    Q_OBJECT
public:
    ColorEditor(DialogProvider& dialogs, QWidget* parent);

    // value: anything that converts to a colour (an int or uint holding the OLE_COLOR, a
    // host::Color, a QColor); a blank for anything else.
    void showValue(const QVariant& value) override;
    void showBlank() override;

    // The text the button shows for color: "Button face", "#FF8000".
    static QString colorText(host::Color color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void chooseFromDialog();
    void showColor(std::optional<host::Color> color);

    DialogProvider& dialogs_;
    QToolButton* button_;
    std::optional<host::Color> shown_;
};

// The colour a QVariant holds, read by the same rules as a control's put; nothing when it
// holds no colour.
std::optional<host::Color> colorOf(const QVariant& value);

}  // namespace qthost
