/*
 * Runs a script of one command per line against a GameSession. runScript opens the script and the
 * session and passes both to runScriptCommands, which reads a line, splits it into words and
 * offers them to the caller's extra commands before the Interpreter. The Outcome that comes back
 * decides whether to read on, end well or end with status 2. Dumps go to the output stream and
 * problems to the error stream, with the line's number.
 */
#include "sim/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/LineReader.h"
#include "platform/TextEscape.h"
#include "platform/Time.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "sim/ButtonFinder.h"
#include "sim/Excerpt.h"
#include "sim/GameSession.h"
#include "sim/SimOptions.h"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text must be the number: "12x", "+5" and a value too big for an int are refused.
bool parseInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Reading must end at the end of the text, so "1.5" passes and "1.5x" does not.
bool parseFloat(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    return !in.fail() && in.eof();
}

// "2,5" is row 2, column 5, both counted from 0 on a board of 8 rows and 6 columns. "2,5,1" fails,
// since "5,1" is not a whole number.
std::optional<std::pair<int, int>> parseCell(const std::string& text) {
    const auto comma = text.find(',');
    int row = 0;
    int col = 0;
    if (comma == std::string::npos || !parseInt(text.substr(0, comma), row) || !parseInt(text.substr(comma + 1), col))
        return std::nullopt;
    if (row < 0 || row >= 8 || col < 0 || col >= 6) return std::nullopt;
    return std::make_pair(row, col);
}

constexpr std::size_t kMaxScriptLineBytes = 4096;

// Stop ends the script with status 0. Bad and NotShowing both end it with 2 and differ in the
// message.
enum class Outcome { Next, Stop, Bad, NotShowing };

class Interpreter {
public:
    Interpreter(GameSession& session, std::ostream& out, bool fromStart)
        : session_(session), out_(out), fromStart_(fromStart) {}

    // Needs at least one word, as the first is read unchecked. A known verb with the wrong number
    // of words ends as Bad: "tap" alone goes on to simple, which does not know it.
    Outcome run(const std::vector<std::string>& w) {
        const std::string& verb = w[0];
        if (verb == "drag") return drag(w);
        if (verb == "tap" && w.size() == 2) return tap(w[1]);
        if (verb == "pointer") return pointer(w);
        if (verb == "frames" && w.size() == 2) return frames(w[1]);
        if (verb == "seconds" && w.size() == 2) return seconds(w[1]);
        if (verb == "key" && w.size() == 2 && w[1] == "back") {
            session_.engine().input().injectBackKey();
            session_.frame();
            return Outcome::Next;
        }
        if (w.size() == 1) return simple(verb);
        return Outcome::Bad;
    }

private:
    // Presses the button of that name when a press would reach it, and runs the frame after.
    Outcome tap(const std::string& name) {
        Button* button = ButtonFinder::reachableNamed(session_.engine(), name);
        if (!button) return Outcome::NotShowing;
        button->click();
        session_.frame();
        return Outcome::Next;
    }

    // Every cell is parsed before the pointer goes down, so a bad one leaves the board untouched.
    // Whether the cells make a chain is left to the game.
    Outcome drag(const std::vector<std::string>& w) {
        if (w.size() < 2 || !session_.scene().board) return Outcome::Bad;
        std::vector<std::pair<int, int>> cells;
        for (std::size_t i = 1; i < w.size(); ++i) {
            auto cell = parseCell(w[i]);
            if (!cell) return Outcome::Bad;
            cells.push_back(*cell);
        }
        session_.drag(cells);
        // The chain is played out here, so the next command meets a settled board.
        session_.runUntilSettled();
        return Outcome::Next;
    }

    // Points are in world units, not cells. "up" takes none, because the session remembers the
    // last one.
    Outcome pointer(const std::vector<std::string>& w) {
        if (w.size() == 2 && w[1] == "up") {
            session_.pointerUp();
            return Outcome::Next;
        }
        float x = 0.0f;
        float y = 0.0f;
        if (w.size() != 4 || !parseFloat(w[2], x) || !parseFloat(w[3], y)) return Outcome::Bad;
        if (w[1] == "down") session_.pointerDown({x, y, 0.0f});
        else if (w[1] == "move") session_.pointerMove({x, y, 0.0f});
        else return Outcome::Bad;
        return Outcome::Next;
    }

    Outcome frames(const std::string& arg) {
        int n = 0;
        if (!parseInt(arg, n) || n < 0) return Outcome::Bad;
        session_.engine().runFrames(n);
        return Outcome::Next;
    }

    // The time is turned into the nearest number of headless steps: 2.4 steps run 2 frames and 2.5
    // run 3.
    Outcome seconds(const std::string& arg) {
        float s = 0.0f;
        // Written as a negated test so that a NaN, which compares false with everything, is
        // refused too.
        if (!parseFloat(arg, s) || !(s >= 0.0f)) return Outcome::Bad;
        // A span whose frames do not fit in a count is refused rather than silently not run.
        const double frames = std::floor(s / Time::kHeadlessStep + 0.5);
        if (frames > std::numeric_limits<int>::max()) return Outcome::Bad;
        session_.engine().runFrames(static_cast<int>(frames));
        return Outcome::Next;
    }

    // A dump works in any scene; the other verbs need the game scene's flow and are Bad without
    // it.
    Outcome simple(const std::string& verb) {
        if (verb == "dump") {
            // A tool driving the simulator through a pipe reads each answer before its next command.
            out_ << session_.dump() << std::endl;
            return Outcome::Next;
        }
        GameSceneController* flow = session_.scene().flow;
        if (!flow) return Outcome::Bad;
        if (verb == "pause") flow->PauseGame();
        else if (verb == "unpause") flow->UnPauseGame();
        else if (verb == "restart") flow->RestartGame();
        else if (verb == "next") flow->NextLevel();
        else if (verb == "menu") flow->BackToMenu();
        else return Outcome::Bad;
        // Pausing runs no frame, so a script that wants to see its effect in later frames asks for
        // them itself.
        if (verb == "pause" || verb == "unpause") return Outcome::Next;
        session_.frame();  // the exit takes effect at the end of this frame; the run ends here
        // A run begun at the start-up screen has the other scenes to go on in, so its script
        // continues.
        return fromStart_ ? Outcome::Next : Outcome::Stop;
    }

    GameSession& session_;
    std::ostream& out_;
    bool fromStart_;
};

}  // namespace

// Gives 0 when the script ran to its end, a stop or a quit, and 2 at the first line that fails;
// later lines are not read.
int runScriptCommands(GameSession& session, std::istream& in, std::ostream& out, std::ostream& err,
                      const ExtraScriptCommand& extra, const char* program, bool fromStart) {
    Interpreter interpreter(session, out, fromStart);
    std::string line;
    // Blank and comment lines are counted too, so the number matches the script's own.
    for (int number = 1;; ++number) {
        const LineReader::Result read = LineReader::Read(in, line, kMaxScriptLineBytes);
        if (read == LineReader::Result::End) break;
        if (read == LineReader::Result::TooLong) {
            err << program << ": line " << number << ": longer than " << kMaxScriptLineBytes << " bytes" << std::endl;
            return 2;
        }
        // A script with CRLF line ends leaves this byte, which would otherwise show in the quoted
        // line of an error.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        bool ok = true;
        // The extra command returns true when the line is its own, and reports through ok whether
        // it worked; ok is set afresh for each line. An empty function is not called.
        const Outcome outcome = extra && extra(w, ok) ? (ok ? Outcome::Next : Outcome::Bad) : interpreter.run(w);
        if (outcome == Outcome::NotShowing) {
            // Flushed first so that earlier dumps come before the error where both streams share a
            // terminal.
            out.flush();
            err << program << ": line " << number << ": no button \"" << w[1] << "\" is showing" << std::endl;
            return 2;
        }
        if (outcome == Outcome::Bad) {
            // The line may hold anything: the terminal gets its start, escaped.
            out.flush();
            err << program << ": line " << number << ": cannot run \"" << TextEscape::Printable(Excerpt(line)) << '"'
                << std::endl;
            return 2;
        }
        // A quit (the home screen's back key) ends the game, and so the script.
        if (outcome == Outcome::Stop || session.engine().quitRequested()) break;
    }
    out.flush();
    return 0;
}

int runScript(const SimOptions& options) {
    std::ifstream file;
    std::istream* in = &std::cin;
    // "-" reads standard input. A file is opened before the session, so a wrong path fails before
    // any engine is built.
    if (options.scriptFile != "-") {
        file.open(options.scriptFile);
        if (!file) {
            std::cerr << "linklings-sim: cannot read script " << TextEscape::Printable(options.scriptFile) << '\n';
            return 2;
        }
        in = &file;
    }
    std::string problem;
    auto session = GameSession::open(options, problem);
    if (!session) {
        std::cerr << "linklings-sim: " << problem << '\n';
        return 2;
    }
    // A run from the start-up screen has no level to wait for; its script gets there by its own
    // commands.
    if (!options.fromStart && !session->runUntilStarted()) {
        std::cerr << "linklings-sim: the level did not start\n";
        return 2;
    }
    // A script's own failure status is kept; a failed save is reported only when the script itself
    // ended with 0.
    const int status = runScriptCommands(*session, *in, std::cout, std::cerr, {}, "linklings-sim", options.fromStart);
    // The store has said why on standard error; the status tells a calling tool.
    if (status == 0 && session->engine().store().saveFailed()) return kSaveFailedStatus;
    return status;
}
