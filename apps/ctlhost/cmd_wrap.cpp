// ctlhost wrap PROGID|CLSID --header FILE --source FILE [--class NAME] [--namespace NS] ...
//
// Writes the typed Qt class of a registered class (wrap_generator.h): the class is created
// through the registry search path, as describe does, and its type information turned into
// a header and a source that an application compiles with moc. --type-info reads the JSON
// of describe from a file instead of creating the class.

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <cstdio>
#include <set>
#include <string>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/describe.h"
#include "apps/ctlhost/wrap_generator.h"
#include "container/qt/widgets/control_widget.h"
#include "runtime/atomic_file.h"
#include "runtime/read_file.h"

namespace ctlhost {
namespace {

int run(const Options& options, const QCommandLineParser& line);

const Command kWrap{
    QStringLiteral("wrap"),
    QStringLiteral("write the typed Qt class of a registered class"),
    {{QStringLiteral("[PROGID|CLSID]"), QStringLiteral("the class, by ProgID or class id (none with --type-info)")}},
    {{{QStringLiteral("header")}, QStringLiteral("FILE"), QStringLiteral("the header to write"), true},
     {{QStringLiteral("source")}, QStringLiteral("FILE"), QStringLiteral("the source to write"), true},
     {{QStringLiteral("class")}, QStringLiteral("NAME"), QStringLiteral("the C++ class (by default the control's class name)")},
     {{QStringLiteral("namespace")}, QStringLiteral("NS"), QStringLiteral("the C++ namespace of the class (by default none)")},
     {{QStringLiteral("include")}, QStringLiteral("TEXT"),
      QStringLiteral("how the source includes the header (by default its file name)")},
     {{QStringLiteral("export-macro")}, QStringLiteral("MACRO"), QStringLiteral("a library's export mark for the class")},
     {{QStringLiteral("export-include")}, QStringLiteral("HEADER"), QStringLiteral("the header that defines it")},
     {{QStringLiteral("qml")}, QString(), QStringLiteral("write a QML item (over quickhost::TypedItem) instead of a widget")},
     {{QStringLiteral("type-info")}, QStringLiteral("JSONFILE"),
      QStringLiteral("read the type information that describe printed from a file")}},
    &run};

int fail(const std::string& message)
{
    std::fprintf(stderr, "ctlhost wrap: %s\n", message.c_str());
    return 1;
}

// The non-meta member functions of the widget classes, which a generated member of the
// same name would hide (their meta-object lists the rest).
constexpr const char* kWidgetFunctions[] = {
    // ControlWidget and TypedControl
    "create", "load", "attach", "save", "close", "isLoaded", "className", "progId", "setProgId", "get",
    "put", "call", "callByRef", "click", "clickAtControl", "takesClicks", "twipsPerPixel", "sizeInTwips",
    "resizeInTwips", "setAmbient", "userMode", "setTimeSource", "setTimeReference", "timeReference",
    "displayList", "label", "line", "labels", "lines", "control", "dispatch", "cachedLayerOps",
    "errorString", "readControl", "lastWritten", "writeControl", "invokeControl", "changed", "raised",
    "asBool", "asInt", "asDouble", "asString", "asDateTime", "asColor",
    "asFont", "asPixmap", "forControl", "kProgId",
    // QWidget and QObject
    "move", "resize", "layout", "setLayout", "style", "setStyle", "parent", "setParent", "parentWidget",
    "window", "children", "property", "setProperty", "event", "metaObject", "grab", "render", "scroll",
    "actions", "addAction", "removeAction", "winId", "effectiveWinId", "isVisible", "isEnabled",
    "isHidden", "isWindow", "find", "childAt", "font", "setFont", "palette", "setPalette", "cursor",
    "setCursor", "mapTo", "mapFrom", "rect", "size", "width", "height", "x", "y", "pos", "geometry",
    "setGeometry", "update", "repaint", "show", "hide", "raise", "lower", "connect", "disconnect",
    "thread", "startTimer", "killTimer", "sender", "tr", "timerEvent", "focusWidget", "nextInChain",
    "data", "visible", "enabled", "setEnabled", "setVisible", "setHidden", "setFocus", "hasFocus",
    "deleteLater", "destroyed", "objectName", "setObjectName", "objectNameChanged", "inherits",
    "installEventFilter", "removeEventFilter", "eventFilter", "blockSignals", "signalsBlocked",
    "dumpObjectInfo", "dumpObjectTree", "findChild", "findChildren", "isWidgetType", "isWindowType"};

// What QQuickItem, QQuickPaintedItem and the QML items' bases add to the names a QML item
// cannot take (its other names are the widgets' too): a control member of one of these names
// gets "control" before it, in the item and, for the same name everywhere, nowhere else.
constexpr const char* kQuickItemNames[] = {
    "anchors", "antialiasing", "baselineOffset", "childrenRect", "clip", "containmentMask", "focus",
    "activeFocus", "activeFocusOnTab", "implicitWidth", "implicitHeight", "layer", "opacity", "resources",
    "rotation", "scale", "smooth", "state", "states", "transform", "transformOrigin", "transitions", "z",
    "fillColor", "contentsScale", "contentsSize", "renderTarget", "textureSize", "mipmap", "opaquePainting",
    "fixedTime", "zonesTime", "loaded", "shownText", "errorString", "eventRaised", "controlPropertyChanged",
    "clickAtItem", "lastStatus", "paint", "polish", "forceActiveFocus", "mapToItem", "mapFromItem",
    "mapToGlobal", "mapFromGlobal", "childAt", "contains", "grabToImage", "nextItemInFocusChain"};

// Every name the base classes use: their meta-object's properties (with their setters)
// and methods, inherited ones included, and the functions above.
std::set<std::string> reservedNames()
{
    std::set<std::string> names(std::begin(kWidgetFunctions), std::end(kWidgetFunctions));
    const QMetaObject& meta = qthost::ControlWidget::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const std::string name = meta.property(i).name();
        names.insert(name);
        names.insert("set" + std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])))) +
                     name.substr(1));
    }
    for (int i = 0; i < meta.methodCount(); ++i) names.insert(meta.method(i).name().toStdString());
    return names;
}

std::string fileName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int run(const Options& options, const QCommandLineParser& line)
{
    const QStringList classes = line.positionalArguments();
    const std::string typeInfoFile = line.value(QStringLiteral("type-info")).toStdString();
    if (classes.size() > 1)
        return usageError(kWrap, QStringLiteral("more than one PROGID or CLSID ('%1')").arg(classes[1]));
    if (classes.isEmpty() == typeInfoFile.empty())
        return usageError(kWrap, classes.isEmpty() ? QStringLiteral("no PROGID, CLSID or --type-info")
                                                   : QStringLiteral("a class and --type-info"));

    wrap::Request request;
    request.className = line.value(QStringLiteral("class")).toStdString();
    request.nameSpace = line.value(QStringLiteral("namespace")).toStdString();
    request.exportMacro = line.value(QStringLiteral("export-macro")).toStdString();
    request.exportInclude = line.value(QStringLiteral("export-include")).toStdString();
    const std::string header = line.value(QStringLiteral("header")).toStdString();
    const std::string source = line.value(QStringLiteral("source")).toStdString();
    request.headerInclude = line.isSet(QStringLiteral("include")) ? line.value(QStringLiteral("include")).toStdString()
                                                                  : fileName(header);
    request.reserved = reservedNames();
    request.quickItem = line.isSet(QStringLiteral("qml"));
    if (request.quickItem) request.reserved.insert(std::begin(kQuickItemNames), std::end(kQuickItemNames));

    std::string error;
    if (!typeInfoFile.empty()) {
        if (!rt::readFile(typeInfoFile, request.typeInfo, error)) return fail(error);
    } else if (!describeClass(options, classes[0].toStdString(), request.typeInfo, error)) {
        return fail(error);
    }
    wrap::Output output;
    if (!wrap::generate(request, output, error))
        return fail((typeInfoFile.empty() ? classes[0].toStdString() : typeInfoFile) + ": " + error);
    if (!rt::replaceFile(header, output.header, error) || !rt::replaceFile(source, output.source, error))
        return fail(error);
    return 0;
}

}  // namespace
}  // namespace ctlhost
