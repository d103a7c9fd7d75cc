#pragma once
// The script language of `ctlhost script`: one command per line, one JSON object per line
// of output. docs/script.md describes the commands and the output.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "container/headless/host.h"
#include "container/script/values.h"

namespace script {

// Creates an unsited control for a ProgID (or class id text). On failure error says what
// was wrong and where.
using Resolver =
    std::function<host::Status(std::string_view progId, rt::Ref<rt::Control>& control, std::string& error)>;

class Interpreter {
public:
    // Writes its output to out, one JSON object per line, flushed after each.
    Interpreter(Resolver resolver, std::ostream& out);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Runs every line of in, then whatever is still queued. True when no command failed.
    bool run(std::istream& in);
    // Runs one line ("#" starts a comment); lineNumber goes into its errors. Messages queued
    // before it run right after it, unless it is a post.
    void runLine(std::string_view line, int lineNumber);
    // Runs the messages still queued, until none is left (or a bound of rounds is reached).
    void finish();

    // Prints each command as "> TEXT" before its output (for demonstrations).
    void setEcho(bool echo) { echo_ = echo; }
    bool anyFailed() const { return failed_; }
    // Confines the files of load @FILE and svg FILE to folder: a file is then a plain name
    // (no "/", not "." or "..") inside folder. For scripts of unknown origin.
    void confineFilesTo(std::string folder) { fileFolder_ = std::move(folder); }
    headless::Host& host() { return host_; }

private:
    struct Where {
        int line = 0;
        std::string command;
    };
    struct Failed {
        host::Status status;
        std::string message;
    };
    using Args = std::vector<std::string>;
    struct CommandRow {
        std::string_view name;
        std::string_view usage;
        void (Interpreter::*run)(const Args& args, std::string_view rest);
    };
    static const CommandRow kCommands[];

    void execute(std::string_view text, int line);
    void print(const Json& json);
    void printError(host::Status status, const std::string& message, const Where& where,
                    std::string_view handler = {});
    void printLog(const headless::LogEntry& entry);
    headless::ControlSite& current();
    void printResult(std::string_view verb, const rt::Member* member, const headless::Result& result);
    std::vector<host::Variant> parseArgs(const Args& args, std::size_t from, const rt::Member* member);
    const rt::Member* findMember(std::string_view name);
    const rt::Member* findMember(host::DispId id);
    // The path a script's file name stands for (see confineFilesTo).
    std::string filePath(const std::string& name) const;

    void cmdTime(const Args&, std::string_view);
    void cmdMode(const Args&, std::string_view);
    void cmdNew(const Args&, std::string_view);
    void cmdUse(const Args&, std::string_view);
    void cmdInit(const Args&, std::string_view);
    void cmdLoad(const Args&, std::string_view);
    void cmdSave(const Args&, std::string_view);
    void cmdSize(const Args&, std::string_view);
    void cmdPut(const Args&, std::string_view);
    void cmdGet(const Args&, std::string_view);
    void cmdCall(const Args&, std::string_view);
    void cmdInvoke(const Args&, std::string_view);
    void cmdClick(const Args&, std::string_view);
    void cmdMenu(const Args&, std::string_view);
    void cmdTick(const Args&, std::string_view);
    void cmdPost(const Args&, std::string_view);
    void cmdDump(const Args&, std::string_view);
    void cmdSvg(const Args&, std::string_view);

    Resolver resolver_;
    std::ostream& out_;
    headless::Host host_;
    std::string current_;
    std::string fileFolder_;  // empty: files anywhere
    // The number the next unnamed control of each base name ("Clock") tries first.
    std::unordered_map<std::string, int> nextNumber_;
    Where where_;
    bool failed_ = false;
    bool echo_ = false;
};

// Splits a command line into words; a JSON text in quotes, braces or brackets stays one word
// even with blanks in it ("[GMT 00] Greenwich", font:{"name": "Arial"}).
std::vector<std::string> splitWords(std::string_view line);
// The line without its comment ("#" outside quotes) and surrounding blanks.
std::string_view stripComment(std::string_view line);

}  // namespace script
