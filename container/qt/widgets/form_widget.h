#pragma once
// FormWidget: a form of controls, as a window or a part of one. It holds ControlWidgets at
// their positions, gives them its ambient properties (design or run mode, its font) and its
// clock, and moves them in and out of form documents.

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>

#include "container/document/form_document.h"
#include "host/export.h"
#include "host/objects.h"
#include "host/site.h"
#include "runtime/loader.h"

namespace qthost {

class ControlWidget;

class CTL_QT_EXPORT FormWidget : public QWidget {
    Q_OBJECT
public:
    explicit FormWidget(QWidget* parent = nullptr);
    ~FormWidget() override;

    // Replaces the form's controls with the document's: each is created by its class through
    // loader, loads its saved properties and takes its place and size. False with error
    // (naming the control, its class and the cause) at the first control that fails; the
    // controls loaded before it stay.
    bool load(rt::Loader& loader, const doc::FormDocument& document, QString* error = nullptr);
    // The same from a file; error names the file and the place of a fault.
    bool loadFile(rt::Loader& loader, const QString& path, QString* error = nullptr);

    // The form as a document: its name, caption, size, font and every control's entry.
    bool toDocument(doc::FormDocument& document, QString* error = nullptr);
    // Writes the document atomically; the previous file stays as it was on failure.
    bool saveFile(const QString& path, QString* error = nullptr);

    // Places a new control of progIdOrClsid, named name, at left/top twips, at its design
    // size, after its first-time initialisation. Null with error set on failure.
    ControlWidget* addControl(rt::Loader& loader, const QString& progIdOrClsid, const QString& name,
                              QPointF leftTopTwips, QString* error = nullptr);

    // The control of that name (any case), or null.
    ControlWidget* control(const QString& name) const;
    QList<ControlWidget*> controls() const;
    // Closes every control and removes it.
    void clear();

    // Design mode (false) or run mode (true); the controls see it as ambient UserMode.
    void setUserMode(bool runMode);
    bool userMode() const { return userMode_; }
    // The form's font, which the controls see as their ambient Font.
    void setFormFont(const host::Font::Attributes& font);
    const host::Font::Attributes& formFont() const { return font_; }
    // The clock every control of the form reads; null for the system clock.
    void setTimeSource(std::shared_ptr<host::TimeSource> time);

    QString formName() const { return name_; }
    void setFormName(const QString& name) { name_ = name; }
    // The form's caption, saved with it; it is also the window title until someone sets
    // another one.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    double twipsPerPixel() const;
    QSizeF sizeInTwips() const;
    void resizeInTwips(const QSizeF& twips);

private:
    ControlWidget* newControlWidget(const QString& name, QPointF leftTopTwips);

    QString name_ = QStringLiteral("Form1");
    QString caption_;
    bool userMode_ = true;
    host::Font::Attributes font_;
    std::shared_ptr<host::TimeSource> time_;
};

}  // namespace qthost
