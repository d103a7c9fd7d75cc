/*
 * Runs a line-based script that creates controls in a headless host, drives them, and writes what
 * happens as one JSON object per line. A line has its comment stripped and is split into words;
 * its first word picks a row of the command table, and that row's method works on the current
 * control, which the host finds by name. Failures are thrown out of the command methods and turned
 * into error lines in one place, so the script goes on after them and only the final result of the
 * run tells that one occurred. Events, popups and failing handlers arrive through the host's log
 * listener while a command is still running, so their lines come before that command's own result.
 * Commands can also be queued, and these run when the host pumps its messages.
 */
#include "container/script/interpreter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "container/bag/memory_bag.h"
#include "container/document/rules.h"
#include "container/script/scene.h"
#include "container/svg/svg_writer.h"
#include "host/dates.h"
#include "runtime/atomic_file.h"
#include "runtime/client.h"
#include "runtime/description.h"
#include "runtime/read_file.h"

namespace script {

using host::Status;

// --- words --------------------------------------------------------------------------------

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text, which must outlive it; blank text gives an empty
// view.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Splits at blanks outside strings and brackets, and keeps quotes, backslashes and brackets in the
// words for the value parser. The line call F "a b" [1, 2] gives four words: call, F, "a b" and
// [1, 2]. A string or bracket left open runs to the end of the line.
std::vector<std::string> splitWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        std::string word;
        bool inString = false;
        int depth = 0;
        for (; i < line.size(); ++i) {
            char c = line[i];
            if (inString) {
                // Takes the escaped character along with its backslash, so that \" does not end
                // the string.
                if (c == '\\' && i + 1 < line.size()) {
                    word += c;
                    c = line[++i];
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && depth > 0) {
                // Depth counts both kinds of bracket together and does not check that they pair. A
                // closing bracket with none open is an ordinary character and must not take the
                // depth below zero, or later blanks would no longer split.
                --depth;
            } else if (isBlank(c) && depth == 0) {
                break;
            }
            word += c;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Cuts at the first # outside a string, even in the middle of a word: get A#b becomes get A.
// Strings are recognised as splitWords does it, so a # in a quoted value stays.
std::string_view stripComment(std::string_view line)
{
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Skips the escaped character, so that an escaped quote does not flip the state. A
        // backslash at the very end only moves the index past the end, which stops the loop.
        if (inString && c == '\\') ++i;
        else if (c == '"') inString = !inString;
        else if (c == '#' && !inString) return trim(line.substr(0, i));
    }
    return trim(line);
}

// --- the command table ----------------------------------------------------------------------

const Interpreter::CommandRow Interpreter::kCommands[] = {
    {"time", "time HH:MM:SS[.fff] [YYYY-MM-DD]", &Interpreter::cmdTime},
    {"mode", "mode design|run", &Interpreter::cmdMode},
    {"new", "new PROGID [NAME]", &Interpreter::cmdNew},
    {"use", "use NAME", &Interpreter::cmdUse},
    {"init", "init", &Interpreter::cmdInit},
    {"load", "load BAG|@FILE", &Interpreter::cmdLoad},
    {"save", "save", &Interpreter::cmdSave},
    {"size", "size W H", &Interpreter::cmdSize},
    {"put", "put NAME VALUE", &Interpreter::cmdPut},
    {"get", "get NAME", &Interpreter::cmdGet},
    {"call", "call NAME [ARG...]", &Interpreter::cmdCall},
    {"invoke", "invoke DISPID get|put|call [ARG...]", &Interpreter::cmdInvoke},
    {"click", "click [X Y]", &Interpreter::cmdClick},
    {"menu", "menu choose K | menu dismiss", &Interpreter::cmdMenu},
    {"tick", "tick [N]", &Interpreter::cmdTick},
    {"post", "post COMMAND", &Interpreter::cmdPost},
    {"dump", "dump", &Interpreter::cmdDump},
    {"svg", "svg FILE", &Interpreter::cmdSvg},
};

// The listener holds this, so the interpreter must stay at one address while it is set.
Interpreter::Interpreter(Resolver resolver, std::ostream& out) : resolver_(std::move(resolver)), out_(out)
{
    host_.setLogListener([this](const headless::LogEntry& entry) { printLog(entry); });
}

// Taken off before the members are destroyed, so that nothing the host logs while it is torn down
// prints through an interpreter that is already going.
Interpreter::~Interpreter() { host_.setLogListener(nullptr); }

// An error does not stop the script: the lines after it still run, and the result is false if
// printError was called at any time. Line numbers start at 1 and count blank and comment lines
// too.
bool Interpreter::run(std::istream& in)
{
    std::string line;
    int number = 0;
    while (std::getline(in, line)) runLine(line, ++number);
    finish();
    return !failed_;
}

// A post line leaves the queue alone, so several in a row pile up until the next other command has
// run, or until finish. Blank and comment lines return early and do not pump the queue either.
void Interpreter::runLine(std::string_view line, int lineNumber)
{
    std::string_view text = stripComment(line);
    if (text.empty()) return;
    if (echo_) {
        out_ << "> " << text << '\n';
        out_.flush();
    }
    execute(text, lineNumber);
    // What was queued and no control's DoEvents ran goes right after the command.
    if (!text.starts_with("post ") && text != "post") host_.doEvents();
}

// The rounds are limited because a message may queue another one each time it runs; without the
// limit such a script would never end.
void Interpreter::finish()
{
    for (int round = 0; round < 1000 && host_.pendingMessages() > 0; ++round) host_.doEvents();
}

// Needs text that is not blank, since words[0] is read unchecked: runLine returns early on empty
// text, and cmdPost insists on a second word.
void Interpreter::execute(std::string_view text, int line)
{
    // A queued command can run inside another one, when a control's code pumps messages. The outer
    // command's place is set aside here and put back at the end, so that its later errors still
    // name its own line.
    Where outer = std::move(where_);
    where_ = {line, std::string(text)};
    Args words = splitWords(text);
    // The words keep their characters unchanged and text starts with no blank, so the first word's
    // length is also its length in text. For post click 10 20 the rest is click 10 20, with its
    // inner spacing intact.
    std::string_view rest = trim(text.substr(std::min(text.size(), words[0].size())));
    const CommandRow* row = nullptr;
    for (const CommandRow& candidate : kCommands)
        if (candidate.name == words[0]) row = &candidate;
    try {
        if (!row) throw Failed{Status::InvalidArgument, "unknown command '" + words[0] + "'"};
        (this->*row->run)(words, rest);
    } catch (const Failed& failed) {
        std::string message = failed.message;
        if (failed.status == Status::BadParamCount && message.empty() && row)
            message = "usage: " + std::string(row->usage);
        printError(failed.status, message, where_);
    } catch (const host::Failure& failure) {
        printError(failure.status(), {}, where_);
    } catch (const std::exception& e) {
        printError(Status::Fail, e.what(), where_);
    }
    where_ = std::move(outer);
}

// --- output ---------------------------------------------------------------------------------

void Interpreter::print(const Json& json)
{
    // Invalid UTF-8 in a string is replaced, as the default handling would throw in the middle of
    // reporting. Flushing each line lets a reader at the other end of a pipe follow along.
    out_ << json.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_.flush();
}

// Goes to the same stream as the results, so errors keep their place among them. The fields
// handler and message appear only when they have text. Setting failed_ here is what makes run
// return false.
void Interpreter::printError(Status status, const std::string& message, const Where& where,
                             std::string_view handler)
{
    Json json{{"error", std::string(host::statusName(status))}, {"status", rt::statusCode(status)},
              {"line", where.line}, {"command", where.command}};
    if (!handler.empty()) json["handler"] = std::string(handler);
    if (!message.empty()) json["message"] = message;
    print(json);
    failed_ = true;
}

// Called by the host while a command runs, so where_ names the command that led to the entry. A
// failed handler counts as an error of the script even if the command itself succeeds. A popup
// closed without a choice shows chosen as null.
void Interpreter::printLog(const headless::LogEntry& entry)
{
    using Kind = headless::LogEntry::Kind;
    switch (entry.kind) {
    case Kind::Event: print(Json{{"event", entry.name}}); break;
    case Kind::PropertyChanged: print(Json{{"propertyChanged", entry.name}}); break;
    case Kind::Popup:
        print(Json{{"popup", {{"items", entry.items}, {"chosen", entry.chosen ? Json(*entry.chosen) : Json(nullptr)}}}});
        break;
    case Kind::HandlerFailed: printError(entry.status, {}, where_, entry.name); break;
    }
}

// --- helpers --------------------------------------------------------------------------------

namespace {

// The counts include the command word itself: size W H expects 3.
void expectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most)
{
    if (words.size() < least || words.size() > most) throw host::Failure(Status::BadParamCount);
}

// A whole number that takes the whole text: "12zz" and "" are none.
bool parseInteger(std::string_view text, long long& out, int base = 10)
{
    // A minus sign is accepted, but a plus sign, a blank or a 0x prefix is not, and a number too
    // large for long long fails through ec. The output may be written even when the result is
    // false: 12zz leaves 12 in it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// A colour written as it prints (unsigned, above the Long range) goes in as the Long with
// the same bits.
host::Variant asColorArgument(host::Variant value)
{
    double n = 0;
    // For example 4278190080, which is 0xFF000000, becomes the colour whose Long is -16777216.
    // Smaller and negative numbers already fit a Long and pass unchanged, as do fractions and
    // text.
    if (value.type() != host::VarType::BStr && host::numericValue(value, n) && n >= 2147483648.0 &&
        n <= 4294967295.0 && n == std::floor(n))
        return host::Variant(host::Color{static_cast<std::uint32_t>(n)});
    return value;
}

bool isColor(rt::TypeCode t) { return t == rt::TypeCode::Color; }

}  // namespace

// Looks the control up by name on each call instead of keeping a pointer, so a control that has
// gone gives an error and not a dangling reference.
headless::ControlSite& Interpreter::current()
{
    if (current_.empty()) throw Failed{Status::Unexpected, "no current control: create one with new PROGID"};
    headless::ControlSite* site = host_.find(current_);
    if (!site) throw Failed{Status::Unexpected, "the control '" + current_ + "' is gone"};
    return *site;
}

// May return null, and the commands carry on then: the control itself answers for an unknown name.
// The member found here serves only to recognise colours and to print the name.
const rt::Member* Interpreter::findMember(std::string_view name)
{
    return rt::findMember(current().dispatch(), host::fromUtf8(name));
}

const rt::Member* Interpreter::findMember(host::DispId id) { return rt::findMember(current().dispatch(), id); }

// With a file folder set, a script may name only entries directly in it, so a slash, a dot or two
// dots is refused: a/b.json throws. Without a folder the name is used as it stands.
std::string Interpreter::filePath(const std::string& name) const
{
    if (fileFolder_.empty()) return name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw Failed{Status::InvalidArgument, "'" + name + "': this host takes files by plain name only"};
    return fileFolder_ + "/" + name;
}

// The word at index from is argument 1 in error messages: in call F 1 x it is 2, so a bad x is
// reported as argument 2. Arguments beyond the member's parameters are parsed all the same, which
// leaves the judgement of their number to the control.
std::vector<host::Variant> Interpreter::parseArgs(const Args& args, std::size_t from, const rt::Member* member)
{
    std::vector<host::Variant> values;
    for (std::size_t i = from; i < args.size(); ++i) {
        host::Variant value;
        std::string error;
        Status status = parseValue(args[i], value, error);
        if (host::failed(status))
            throw Failed{status, "argument " + std::to_string(i - from + 1) + ": " + error};
        std::size_t index = i - from;
        if (member && index < member->paramCount && isColor(member->params[index].type))
            value = asColorArgument(std::move(value));
        values.push_back(std::move(value));
    }
    return values;
}

// A failed result is thrown, so that execute reports it with the command's line. The name printed
// is the member's own, which gives invoke, called by number, a readable name; it is empty when no
// member was found.
void Interpreter::printResult(std::string_view verb, const rt::Member* member, const headless::Result& result)
{
    if (!result.ok()) throw Failed{result.status, {}};
    Json json{{std::string(verb), member ? std::string(member->name) : std::string()}};
    // A get shows its value even when that is empty, while a put or a call that returns nothing
    // prints only its name.
    if (!result.value.isEmpty() || verb == "get") {
        bool color = member && isColor(member->type);
        json["type"] = typeText(result.value, color);
        json["value"] = valueJson(result.value, color);
    }
    // When the result is marked by reference, the whole argument list is printed as it stands
    // after the call, not only the arguments that changed.
    if (result.byRef) {
        Json args = Json::array();
        for (std::size_t i = 0; i < result.args.size(); ++i)
            args.push_back(valueJson(result.args[i], member && i < member->paramCount && isColor(member->params[i].type)));
        json["args"] = std::move(args);
    }
    print(json);
}

// --- commands -------------------------------------------------------------------------------

void Interpreter::cmdTime(const Args& args, std::string_view)
{
    expectWords(args, 2, 3);
    std::optional<host::Seconds> time = host::parseTimeOfDay(args[1]);
    if (!time)
        throw Failed{Status::InvalidArgument, "'" + args[1] + "' is not a time HH:MM:SS[.fff] (hours 0-23)"};
    if (args.size() == 2) {
        host_.setLocalTime(time->count());
        return;
    }
    // Parsed before anything is set, so a bad date leaves the host's clock as it was.
    std::optional<host::CivilDate> date = host::parseCivilDate(args[2]);
    if (!date) throw Failed{Status::InvalidArgument, "'" + args[2] + "' is not a date YYYY-MM-DD"};
    host_.setLocalTime(time->count(), *date);
}

void Interpreter::cmdMode(const Args& args, std::string_view)
{
    expectWords(args, 2, 2);
    if (args[1] == "design") host_.setUserMode(false);
    else if (args[1] == "run") host_.setUserMode(true);
    else throw Failed{Status::InvalidArgument, "mode is 'design' or 'run', not '" + args[1] + "'"};
}

void Interpreter::cmdNew(const Args& args, std::string_view)
{
    expectWords(args, 2, 3);
    if (!resolver_) throw Failed{Status::ClassNotRegistered, "this host cannot create controls"};
    // Names and classes follow the rules of form documents, so that what a script builds
    // can be saved.
    const std::string& progId = args[1];
    if (std::string fault = doc::classFault(progId); !fault.empty()) throw Failed{Status::InvalidArgument, fault};
    std::string name;
    int* next = nullptr;  // the number an unnamed control of this base tries first
    int number = 0;
    if (args.size() == 3) {
        name = args[2];
        if (std::string fault = doc::controlNameFault(name); !fault.empty())
            throw Failed{Status::InvalidArgument, "'" + name + "' is no control name: " + fault};
        if (const headless::ControlSite* same = host_.find(name))
            throw Failed{Status::InvalidArgument,
                         "a control named '" + same->name() + "' exists already (names ignore case)"};
    } else {
        // The part after the last dot names the control: Lib.Clock gives Clock1, Clock2 and so on.
        // Without a dot rfind returns npos, and adding 1 wraps to 0, so the whole text is taken. A
        // class id in braces has no usable word in it.
        std::string base = progId.starts_with("{") ? "Control" : progId.substr(progId.rfind('.') + 1);
        if (!doc::controlNameFault(base + "1").empty()) base = "Control";
        // The first free number: every one below the last given is taken (no control is ever
        // dropped but one that failed to site, whose number stays free), so the search goes
        // on from there instead of from 1.
        next = &nextNumber_.try_emplace(base, 1).first->second;
        // The loop leaves number one past the name it settled on. If the count stands at 1 and the
        // script has itself named a control Clock1, the new one becomes Clock2 and number ends at
        // 3.
        number = *next;
        do name = base + std::to_string(number++);
        while (host_.find(name));
    }
    rt::Ref<rt::Control> control;
    std::string error;
    Status status = resolver_(progId, control, error);
    if (host::failed(status)) throw Failed{status, error};
    host_.add(std::move(control), name);
    // Stored only once the control is in the host, so a failed attempt does not use up its number.
    if (next) *next = number;
    // Changed last: when a step before it throws, the script goes on with the control it had.
    current_ = name;
}

void Interpreter::cmdUse(const Args& args, std::string_view)
{
    expectWords(args, 2, 2);
    if (!host_.find(args[1])) throw Failed{Status::InvalidArgument, "no control named '" + args[1] + "'"};
    // Kept in the spelling of the script, which may differ in case from the control's own name;
    // the lookup ignores case.
    current_ = args[1];
}

void Interpreter::cmdInit(const Args& args, std::string_view)
{
    expectWords(args, 1, 1);
    host::check(current().initNew());
}

// Works on the rest of the line and not on the second word, so JSON keeps its spacing and a file
// name may contain blanks. The object that save prints is accepted as it is. Every entry is
// converted before the control is called, so a bad one leaves the control untouched.
void Interpreter::cmdLoad(const Args& args, std::string_view rest)
{
    if (args.size() < 2) throw host::Failure(Status::BadParamCount);
    std::string text(rest);
    std::string source = "the bag";
    if (text.starts_with("@")) {
        source = text.substr(1);
        if (std::string error; !rt::readFile(filePath(source), text, error)) throw Failed{Status::Fail, error};
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which lets the error
    // name its source.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw Failed{Status::InvalidArgument, source + " is not JSON"};
    if (json.is_object() && json.contains("bag")) json = json["bag"];
    if (!json.is_array()) throw Failed{Status::InvalidArgument, source + ": expected {\"bag\":[...]} or [...]"};
    std::vector<bag::Entry> entries;
    entries.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        std::string where = source + ", entry " + std::to_string(i + 1);
        // The order of the tests matters: on a const object, indexing a key that is absent is
        // undefined, so contains must come before each access.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            !entry.contains("type") || !entry.contains("value"))
            throw Failed{Status::InvalidArgument, where + ": expected {\"key\":K,\"type\":T,\"value\":V}"};
        host::Variant value;
        std::string error;
        Status status = variantFromJson(entry["type"], entry["value"], value, error);
        if (host::failed(status))
            throw Failed{status, where + " (\"" + entry["key"].get<std::string>() + "\"): " + error};
        host::String key = host::fromUtf8(entry["key"].get<std::string>());
        if (std::string fault = doc::keyFault(key); !fault.empty()) throw Failed{Status::InvalidArgument, where + ": " + fault};
        entries.push_back({std::move(key), std::move(value)});
    }
    // Built at once, so that a bag of tens of thousands of entries takes linear time.
    bag::MemoryBag bag(std::move(entries));
    host::check(current().load(bag));
}

void Interpreter::cmdSave(const Args& args, std::string_view)
{
    expectWords(args, 1, 1);
    headless::Saved saved = current().save();
    // Checked before printing, so a failed save shows only its error and no partial bag.
    host::check(saved.status);
    Json entries = Json::array();
    for (const bag::Entry& entry : saved.bag.entries())
        entries.push_back(Json{{"key", host::toUtf8(entry.key)},
                               {"type", typeText(entry.value)},
                               {"value", valueJson(entry.value)}});
    print(Json{{"bag", std::move(entries)}});
}

void Interpreter::cmdSize(const Args& args, std::string_view)
{
    expectWords(args, 3, 3);
    double size[2] = {};
    for (int i = 0; i < 2; ++i) {
        host::Variant value, number;
        std::string error;
        // The number is read only after both conversions have succeeded. The upper bound lies just
        // under the largest single-precision value, about 3.4028e38, because the cast below is
        // undefined for anything beyond the range.
        if (host::failed(parseValue(args[1 + i], value, error)) || host::failed(host::changeType(value, host::VarType::R8, number)) ||
            !std::isfinite(number.r8()) || number.r8() < 0 || number.r8() > 3.4e38)
            throw Failed{Status::InvalidArgument, "'" + args[1 + i] + "' is not a size in twips"};
        size[i] = number.r8();
    }
    host::check(current().resize(static_cast<host::Single>(size[0]), static_cast<host::Single>(size[1])));
}

void Interpreter::cmdPut(const Args& args, std::string_view)
{
    expectWords(args, 3, 3);
    const rt::Member* member = findMember(args[1]);
    std::vector<host::Variant> values = parseArgs(args, 2, member);
    // parseArgs goes by the types of parameters, but the value put into a property has the type of
    // the property itself, so a colour is handled here. There is exactly one value, as the word
    // count was checked.
    if (member && member->kind == rt::MemberKind::Property && isColor(member->type))
        values[0] = asColorArgument(std::move(values[0]));
    printResult("put", member, current().put(args[1], std::move(values[0])));
}

void Interpreter::cmdGet(const Args& args, std::string_view)
{
    expectWords(args, 2, 2);
    const rt::Member* member = findMember(args[1]);
    printResult("get", member, current().get(args[1]));
}

void Interpreter::cmdCall(const Args& args, std::string_view)
{
    if (args.size() < 2) throw host::Failure(Status::BadParamCount);
    const rt::Member* member = findMember(args[1]);
    printResult("call", member, current().call(args[1], parseArgs(args, 2, member)));
}

void Interpreter::cmdInvoke(const Args& args, std::string_view)
{
    if (args.size() < 3) throw host::Failure(Status::BadParamCount);
    long long id = 0;
    const std::string& idText = args[1];
    // Decimal ids are signed, and hexadecimal ones give the 32 bits directly: 0xFFFFFFFF and -1
    // are the same id after the casts below. The test for id >= 0 also turns away 0x-5, which the
    // number parser would accept.
    bool ok = idText.starts_with("0x") || idText.starts_with("0X")
                  ? parseInteger(std::string_view(idText).substr(2), id, 16) && id >= 0 && id <= 0xFFFFFFFFll
                  : parseInteger(idText, id) && id >= INT32_MIN && id <= INT32_MAX;
    if (!ok) throw Failed{Status::InvalidArgument, "'" + idText + "' is not a dispatch id"};
    auto dispId = static_cast<host::DispId>(static_cast<std::uint32_t>(id));
    rt::InvokeKind kind;
    if (args[2] == "get") kind = rt::InvokeKind::Get;
    else if (args[2] == "put") kind = rt::InvokeKind::Put;
    else if (args[2] == "call") kind = rt::InvokeKind::Method;
    else throw Failed{Status::InvalidArgument, "invoke takes get, put or call, not '" + args[2] + "'"};
    const rt::Member* member = findMember(dispId);
    std::vector<host::Variant> values = parseArgs(args, 3, member);
    // A single value is the property's new value and takes the property's type; with more values
    // they are left as parseArgs made them.
    if (kind == rt::InvokeKind::Put && member && values.size() == 1 && isColor(member->type))
        values[0] = asColorArgument(std::move(values[0]));
    printResult(args[2], member, current().invoke(dispId, kind, std::move(values)));
}

void Interpreter::cmdClick(const Args& args, std::string_view)
{
    expectWords(args, 1, 3);
    if (args.size() == 2) throw host::Failure(Status::BadParamCount);  // both coordinates or neither
    if (args.size() == 1) return host::check(current().click());
    double at[2] = {};
    for (int i = 0; i < 2; ++i) {
        host::Variant value, number;
        std::string error;
        // Unlike a size, a position may be negative. Both coordinates are converted before the
        // click, so a bad second one causes no click at all.
        if (host::failed(parseValue(args[1 + i], value, error)) ||
            host::failed(host::changeType(value, host::VarType::R8, number)) || !std::isfinite(number.r8()))
            throw Failed{Status::InvalidArgument, "'" + args[1 + i] + "' is not a position in twips"};
        at[i] = number.r8();
    }
    host::check(current().clickAt(at[0], at[1]));
}

void Interpreter::cmdMenu(const Args& args, std::string_view)
{
    long long index = 0;
    // The word count is tested before the words are read, and each wrong form, such as a K of 3x
    // or -1, ends in the same usage message.
    if (args.size() == 2 && args[1] == "dismiss") {
        host_.menuDismiss();
    } else if (args.size() == 3 && args[1] == "choose" && parseInteger(args[2], index) && index >= 0 &&
               index <= 32767) {
        host_.menuChoice(static_cast<int>(index));
    } else {
        throw Failed{Status::InvalidArgument, "usage: menu choose K | menu dismiss (K from 0)"};
    }
}

void Interpreter::cmdTick(const Args& args, std::string_view)
{
    expectWords(args, 1, 2);
    long long n = 1;
    // Zero is allowed and passed on to the host; the upper limit also keeps the cast to int in
    // range.
    if (args.size() == 2 && (!parseInteger(args[1], n) || n < 0 || n > 1000000))
        throw Failed{Status::InvalidArgument, "'" + args[1] + "' is not a number of ticks (0 to 1000000)"};
    host_.tick(static_cast<int>(n));
}

void Interpreter::cmdPost(const Args& args, std::string_view rest)
{
    if (args.size() < 2) throw host::Failure(Status::BadParamCount);
    // Text and line are copied, because the words and views of this command are gone when the
    // message runs. The queued command is not examined until then, and its errors carry the line
    // of the post.
    host_.post([this, command = std::string(rest), line = where_.line] { execute(command, line); });
}

void Interpreter::cmdDump(const Args& args, std::string_view)
{
    expectWords(args, 1, 1);
    print(dumpJson(current()));
}

void Interpreter::cmdSvg(const Args& args, std::string_view)
{
    expectWords(args, 2, 2);
    // The drawing is finished before the file is touched, so a control that fails to draw leaves
    // an existing file as it was. The line printed at the end gives the name as the script wrote
    // it, without the folder.
    std::string document = svg::write(sceneOf(current()));
    if (std::string error; !rt::replaceFile(filePath(args[1]), document, error)) throw Failed{Status::Fail, error};
    print(Json{{"svg", args[1]}});
}

}  // namespace script
