#pragma once
// The typed Qt class of a control class (or its typed QML item), written from its type information (the JSON that
// `ctlhost describe` prints): a ctlhost::TypedControl subclass with one Q_PROPERTY and
// change signal per property, a slot (or, with by-reference parameters, a Q_INVOKABLE) per
// method and a signal per event, the help texts as doc comments.
//
// Names follow one rule (qtName): the control's name with its first letter in lower case,
// or, where that name, its setter or its change signal is one the base classes already use,
// "control" before the control's name: Font -> controlFont, Click -> controlClick.

#include <set>
#include <string>
#include <string_view>

namespace ctlhost::wrap {

struct Request {
    std::string typeInfo;     // the JSON of `ctlhost describe`
    std::string className;    // the C++ class; empty: the control's class name
    std::string nameSpace;    // the C++ namespace, "a::b"; empty: none
    std::string exportMacro;  // put before the class name (a library's export mark); may be empty
    std::string exportInclude;  // the header that defines exportMacro
    std::string headerInclude;  // how the source includes the header ("ctlhost/clock.h")
    std::set<std::string> reserved;  // the names the base classes already use
    // A QML item (over quickhost::TypedItem, registered as the class's name) instead of a
    // widget: the same members by the same names.
    bool quickItem = false;
};

struct Output {
    std::string header;
    std::string source;
};

// False with error naming the place and the fault (`members[3] "Hours": type "Variant" has
// no Qt type`) when the type information is not what describe writes.
bool generate(const Request& request, Output& output, std::string& error);

// The rule above, for one name (and its setter and change signal) against reserved.
std::string qtName(std::string_view controlName, const std::set<std::string>& reserved);

}  // namespace ctlhost::wrap
