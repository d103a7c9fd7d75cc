#pragma once
// The widget-box entries of the typed classes (ctlhost::Clock, ctlhost::Compass): each
// places a widget of its own class, which Designer's property editor shows with its typed
// properties and its signal/slot editor with its slots and signals, and which a saved form
// names, so that uic code includes <ctlhost/clock.h> and makes a ctlhost::Clock. The box
// shows it as "Clock (Delvaro.Clock)", so a search for "clock" finds it.

#include <QIcon>
#include <QImage>
#include <QSizeF>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <vector>

namespace ctlhost {
class TypedControl;
}

namespace designerplugin {

struct TypedClass {
    const QMetaObject* meta;  // its class name is the entry's name
    const char* progId;
    const char* header;  // as uic code includes it
    ctlhost::TypedControl* (*make)(QWidget* parent);
};

// The typed classes libctlqt holds.
const std::vector<TypedClass>& typedClasses();

class TypedEntry final : public QDesignerCustomWidgetInterface {
public:
    // picture: the class's toolbox picture; designSize in twips.
    TypedEntry(const TypedClass& cls, QImage picture, QSizeF designSize);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return initialized_; }
    void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }
    QString domXml() const override;

    // "Clock (Delvaro.Clock)".
    QString displayName() const;

private:
    TypedClass class_;
    QImage picture_;
    QSizeF designSize_;
    mutable QIcon icon_;
    bool initialized_ = false;
};

}  // namespace designerplugin
