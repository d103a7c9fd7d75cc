#pragma once
// The plugin's entries for Qt Designer: the widget class, and one widget-box entry per
// registered control class.
//
// Every control in a form is a qthost::ControlWidget with its class in the progId
// property: that is a class uic code and QUiLoader can make. The entry of that name is what
// Designer makes those widgets with when it opens a form; it stays out of the widget box.
// Each registered class has an entry of its own, named by its ProgID, with its toolbox
// picture, that places a ControlWidget of that class. (Designer keys widget-box pictures by
// entry name, so one entry name for every class would show one picture for all of them.)

#include <QIcon>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <optional>

#include "container/qt/widgets/class_catalog.h"

namespace designerplugin {

// A size in twips as pixels of the screen Designer runs on (1440 twips to the inch): the
// size a placed control gets.
QSize pixelsOnScreen(QSizeF twips);

// The header that uic code includes for the widget class.
inline constexpr const char* kWidgetHeader = "container/qt/widgets/control_widget.h";

class ControlEntry final : public QDesignerCustomWidgetInterface {
public:
    // The widget class itself, named qthost::ControlWidget.
    ControlEntry();
    // The widget-box entry of one class.
    explicit ControlEntry(qthost::CatalogClass cls);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return initialized_; }
    // Installs the control property sheet in core's extension manager (once per manager).
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    std::optional<qthost::CatalogClass> class_;  // none for the widget class
    mutable QIcon icon_;                 // made at the first call: a pixmap needs the application
    bool initialized_ = false;
};

}  // namespace designerplugin
