/*
 * Reads what a sited control currently shows into two forms: a JSON object for dumps and an
 * svg::Scene for drawing. Both take the recorded drawing from the site's surface and add its lines
 * and labels by walking the site's name-to-object collections; timers go into the JSON alone.
 * Drawing ops pass through the opJson overloads, one per kind of op, while the scene receives the
 * ops as they are.
 */
#include "container/script/scene.h"

namespace script {

namespace {

// std::visit in dumpJson picks among these overloads at compile time, so a new kind of display::Op
// needs an overload here before dumpJson builds again.
Json opJson(const display::Clear&) { return Json{{"op", "cls"}}; }

Json opJson(const display::Segment& s)
{
    // Coordinates go through singleJson, so 0.1f prints as 0.1 and a NaN or infinity prints as
    // null.
    return Json{{"op", "line"},
                {"x1", singleJson(s.x1)},
                {"y1", singleJson(s.y1)},
                {"x2", singleJson(s.x2)},
                {"y2", singleJson(s.y2)},
                {"width", s.width},
                {"color", colorJson(s.color)}};
}

Json opJson(const display::Circle& c)
{
    // An unfilled circle still has the "fill" key, with null as its value, so readers of the dump
    // can rely on the key being there.
    return Json{{"op", "circle"},
                {"x", singleJson(c.x)},
                {"y", singleJson(c.y)},
                {"r", singleJson(c.r)},
                {"width", c.width},
                {"color", colorJson(c.color)},
                {"fill", c.fill ? colorJson(*c.fill) : Json(nullptr)}};
}

Json opJson(const display::Text& t)
{
    return Json{{"op", "text"},
                {"x", singleJson(t.x)},
                {"y", singleJson(t.y)},
                {"text", host::toUtf8(t.text)},
                {"font", host::toUtf8(t.font.name)},
                {"size", singleJson(t.font.size)},
                {"bold", t.font.bold},
                {"color", colorJson(t.color)}};
}

}  // namespace

Json dumpJson(headless::ControlSite& site)
{
    const display::RecordingSurface& surface = site.surface();
    // Ops are appended in the surface's own order, which the dump must keep because later drawing
    // covers earlier drawing.
    Json ops = Json::array();
    for (const display::Op& op : surface.ops())
        ops.push_back(std::visit([](const auto& o) { return opJson(o); }, op));

    // Starts as an object because a default Json is null: a site without labels then prints {} and
    // not null. The same holds for lines and timers below.
    Json labels = Json::object();
    for (const auto& [name, label] : site.labels())
        labels[name] = Json{{"caption", host::toUtf8(label->caption())},
                            {"visible", label->visible()},
                            {"left", singleJson(label->left())},
                            {"top", singleJson(label->top())},
                            {"width", singleJson(label->width())},
                            {"height", singleJson(label->height())},
                            {"fontSize", singleJson(label->fontSize())},
                            {"backColor", colorJson(label->backColor())},
                            {"foreColor", colorJson(label->foreColor())},
                            {"backStyle", label->backStyle()},
                            {"fontName", host::toUtf8(label->font()->name())},
                            {"fontBold", label->font()->bold()}};
    Json lines = Json::object();
    for (const auto& [name, line] : site.lines())
        lines[name] = Json{{"x1", singleJson(line->x1())}, {"y1", singleJson(line->y1())},
                           {"x2", singleJson(line->x2())}, {"y2", singleJson(line->y2())},
                           {"visible", line->visible()},    {"color", colorJson(line->color())}};
    Json timers = Json::object();
    for (const auto& [name, timer] : site.timers())
        timers[name] = Json{{"enabled", timer->enabled()}, {"interval", timer->interval()}};

    // A braced list of pairs that start with a text becomes a JSON object, which is how the nested
    // surface part is built. The collections are moved in and must not be used afterwards.
    return Json{{"surface",
                 {{"scaleWidth", singleJson(surface.scaleWidth())},
                  {"scaleHeight", singleJson(surface.scaleHeight())},
                  {"width", singleJson(surface.width())},
                  {"height", singleJson(surface.height())},
                  {"backColor", colorJson(surface.backColor())},
                  {"ops", std::move(ops)}}},
                {"labels", std::move(labels)},
                {"lines", std::move(lines)},
                {"timers", std::move(timers)}};
}

// Hidden lines and labels are passed on with their visible flag, not filtered out, so the code
// that consumes the scene has to look at that flag.
svg::Scene sceneOf(headless::ControlSite& site)
{
    svg::Scene scene;
    const display::RecordingSurface& surface = site.surface();
    scene.width = surface.width();
    scene.height = surface.height();
    scene.backColor = surface.backColor();
    scene.ops = surface.ops();
    // The braces fill the element by position. Swapping two coordinates would still compile, so
    // the order here must follow the declaration in the svg header.
    for (const auto& [name, line] : site.lines())
        scene.lines.push_back({line->x1(), line->y1(), line->x2(), line->y2(), line->visible(), line->color()});
    for (const auto& [name, label] : site.labels())
        scene.labels.push_back({label->caption(), label->visible(), label->left(), label->top(),
                                label->width(), label->height(), label->backColor(), label->foreColor(),
                                label->backStyle(), label->font()->attributes()});
    return scene;
}

}  // namespace script
