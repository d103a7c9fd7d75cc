#pragma once
// The dialogs the property sheet opens, behind a hook so that a test can script the user's
// choice. Each call returns what the user chose, or nothing when the user cancelled.

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace qthost {

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) = 0;
    // The path of a picture file (PNG, JPEG or BMP).
    virtual std::optional<QString> choosePictureFile(QWidget* parent) = 0;
};

// QColorDialog, QFontDialog and QFileDialog.
std::unique_ptr<DialogProvider> standardDialogs();

}  // namespace qthost
