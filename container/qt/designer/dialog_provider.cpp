/*
 * Shows Qt's own modal colour, font and file dialogs and turns each one's way of reporting a
 * cancel into an empty optional. Callers get the provider from standardDialogs() through the
 * DialogProvider interface, and nothing is kept between calls.
 */
#include "container/qt/designer/dialog_provider.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>

namespace qthost {
namespace {

class StandardDialogs final : public DialogProvider {
public:
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) override
    {
        QColor chosen =
            QColorDialog::getColor(initial, parent, QCoreApplication::translate("qthost::DialogProvider", "Colour"));
        // getColor() reports a cancel as an invalid colour, so validity is the test; black, for
        // example, is valid and goes through as a choice.
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    }

    std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) override
    {
        bool accepted = false;
        // On a cancel getFont() still returns a usable font, the initial one, so only the flag
        // tells a cancel from accepting the font unchanged.
        QFont chosen = QFontDialog::getFont(&accepted, initial, parent,
                                            QCoreApplication::translate("qthost::DialogProvider", "Font"));
        if (!accepted) return std::nullopt;
        return chosen;
    }

    std::optional<QString> choosePictureFile(QWidget* parent) override
    {
        QString path = QFileDialog::getOpenFileName(parent,
                                                    QCoreApplication::translate("qthost::DialogProvider", "Picture"), {},
                                                    QCoreApplication::translate("qthost::DialogProvider",
                                                                                "Pictures (*.png *.jpg *.jpeg *.bmp)"));
        // getOpenFileName() gives a null string on a cancel, which isEmpty() covers.
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

}  // namespace

std::unique_ptr<DialogProvider> standardDialogs() { return std::make_unique<StandardDialogs>(); }

}  // namespace qthost
