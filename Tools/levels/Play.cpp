/*
 * Plays a batch of games on forked worker processes and gathers the results in the order of the
 * games. Each worker sends one text line for a finished game through its own pipe; the parent
 * polls the pipes, cuts the bytes into lines and files each result under the index it carries.
 * Encoder and decoder must agree on the order of the fields.
 */
#include "Play.h"

#include <cstdio>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace levels
{

namespace
{

// Texts travel as one word: spaces and line ends are swapped for characters that they never hold.
std::string word(std::string text)
{
    // An empty field would vanish between two spaces and shift the fields after it, so it travels
    // as a dash. The text "no swap" travels as "no~swap".
    if (text.empty())
        return "-";
    for (char& ch : text)
        ch = ch == ' ' ? '~' : ch == '\n' ? '/' : ch;
    return text;
}

std::string unword(std::string text)
{
    if (text == "-")
        return {};
    for (char& ch : text)
        ch = ch == '~' ? ' ' : ch == '/' ? '\n' : ch;
    return text;
}

std::string encode(size_t index, const GameResult& r)
{
    std::ostringstream out;
    out << index << ' ' << r.won << ' ' << r.stars << ' ' << r.score << ' ' << r.movesMade << ' '
        << r.movesToMissions << ' ' << r.stuck << ' ' << r.movesLeft << ' ' << r.lostWithMovesLeft << ' '
        << word(r.ending) << ' ' << word(r.endBoard) << ' ' << word(r.error) << '\n';
    return out.str();
}

void decode(const std::string& line, std::vector<GameResult>& results)
{
    std::istringstream in(line);
    size_t index;
    GameResult r;
    std::string ending, board, error;
    in >> index >> r.won >> r.stars >> r.score >> r.movesMade >> r.movesToMissions >> r.stuck >>
        r.movesLeft >> r.lostWithMovesLeft >> ending >> board >> error;
    r.ending = unword(ending);
    r.endBoard = unword(board);
    r.error = unword(error);
    // Level, bot and seed do not travel; they are kept from the entry that playAll filled in
    // beforehand.
    if (index < results.size())
    {
        r.level = results[index].level;
        r.bot = results[index].bot;
        r.seed = results[index].seed;
        results[index] = r;
    }
}

void writeAll(int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();)
    {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

} // namespace

std::vector<GameResult> playAll(const std::vector<GameSetup>& games, int jobs, const std::string& label)
{
    std::vector<GameResult> results(games.size());
    for (size_t i = 0; i < games.size(); ++i)
    {
        results[i].level = games[i].level;
        results[i].bot = games[i].bot;
        results[i].seed = games[i].seed;
        // Stands until a line for the game arrives, so games that a dying worker leaves unfinished
        // show up as errors.
        results[i].error = "not played";
    }
    jobs = std::max(1, std::min<int>(jobs, int(games.size())));
    std::vector<pollfd> pipes;
    std::vector<pid_t> workers;
    // Output still buffered here would be copied into each child and could be printed twice.
    std::fflush(nullptr);
    for (int w = 0; w < jobs; ++w)
    {
        int fds[2];
        if (pipe(fds) != 0)
            break;
        pid_t pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            // Games are dealt out in turn: with 3 jobs, worker 1 plays games 1, 4, 7 and so on.
            for (size_t i = size_t(w); i < games.size(); i += size_t(jobs))
                writeAll(fds[1], encode(i, playGame(games[i])));
            close(fds[1]);
            _exit(0);
        }
        // While the parent held this write end, the pipe would not report its end. Closing it
        // before the next fork also keeps it out of the later workers.
        close(fds[1]);
        pipes.push_back({fds[0], POLLIN, 0});
        workers.push_back(pid);
    }
    std::vector<std::string> pending(pipes.size());
    // 101 is no possible percentage, so the first pass prints a progress line.
    size_t done = 0, open = pipes.size(), shown = 101;
    while (open > 0)
    {
        if (poll(pipes.data(), pipes.size(), -1) < 0)
            break;
        for (size_t p = 0; p < pipes.size(); ++p)
        {
            if (pipes[p].fd < 0 || !(pipes[p].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            ssize_t n = read(pipes[p].fd, buffer, sizeof buffer);
            if (n <= 0)
            {
                close(pipes[p].fd);
                pipes[p].fd = -1;
                --open;
                continue;
            }
            // A read can end in the middle of a line; the rest waits here for the next one.
            pending[p].append(buffer, size_t(n));
            for (size_t nl; (nl = pending[p].find('\n')) != std::string::npos;)
            {
                decode(pending[p].substr(0, nl), results);
                pending[p].erase(0, nl + 1);
                ++done;
            }
        }
        if (done * 100 / std::max<size_t>(1, games.size()) != shown)
        {
            shown = done * 100 / std::max<size_t>(1, games.size());
            std::fprintf(stderr, "\r%s: %zu/%zu games (%zu%%)", label.c_str(), done, games.size(), shown);
        }
    }
    std::fprintf(stderr, "\n");
    // Waiting before the pipes are read could hang, since a worker blocked on a full pipe does not
    // exit.
    for (pid_t pid : workers)
        waitpid(pid, nullptr, 0);
    return results;
}

} // namespace levels
