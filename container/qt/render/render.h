#pragma once
// Pictures of what controls and forms show: PNG through the same painting as the screen
// (QWidget::render, so paintEvent with its layer cache and the labels and lines above), and
// SVG through the toolkit-free writer.

#include <QImage>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "container/svg/svg_writer.h"

namespace qthost {

class ControlWidget;
class FormWidget;

// The widget and its children as an image of its size at devicePixelRatio.
QImage renderImage(QWidget& widget, qreal devicePixelRatio = 1.0);

// Writes image as PNG; false with error naming the file on failure. Like writeText, the
// file is replaced whole or not at all.
bool writePng(const QImage& image, const QString& path, QString* error = nullptr);

// What a control shows, for the SVG writer: its size, drawing, lines and labels.
svg::Scene sceneOf(const ControlWidget& control);

// A standalone SVG of a control, or of a form with every control at its place (each
// control's own document nested in the form's, in twips).
std::string controlSvg(const ControlWidget& control);
std::string formSvg(const FormWidget& form);

// Writes text to path through rt::replaceFile: written aside, flushed, then renamed over
// the old file (through a symbolic link, over the file it points to), so a full disk or a
// crash leaves the old file as it was. False with error naming the file and the cause.
bool writeText(std::string_view text, const QString& path, QString* error = nullptr);

}  // namespace qthost
