/*
 * Turns the arguments into Options by looking up each name in one of two tables: flags, which
 * point at a bool, and options with a value, whose function stores the value and says whether it
 * is acceptable. Parsing stops at the first mistake and returns nothing but the message. A
 * repeated option overwrites the earlier one, and --help does not end the parsing, so a mistake
 * after it is still reported.
 */
#include "Desktop/Options.h"

#include <cstdio>
#include <functional>
#include <map>

namespace desktop
{
namespace
{

// Both limits are themselves allowed, and they apply to width and height alike.
constexpr int kSmallestSide = 90;
constexpr int kLargestSide = 8192;

bool parseSize(const std::string& text, int& width, int& height)
{
    char extra = 0;
    // The trailing %c catches anything after the height: "800x600" fills two fields and passes,
    // "800x600px" fills three and "800x" only one, and both are refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2)
        return false;
    return width >= kSmallestSide && height >= kSmallestSide && width <= kLargestSide &&
           height <= kLargestSide;
}

// Names are matched exactly, capitals included: "all" is found, "All" is not.
const std::map<std::string, AdsMode> kAdsModes = {
    {"off", AdsMode::Off}, {"rewards", AdsMode::Rewards}, {"all", AdsMode::All}};

} // namespace

// This text is written by hand, apart from the tables in parseOptions(), so a new option has to be
// added in both places.
std::string usage()
{
    return "Usage: quillmere [options]\n"
           "  --help               show this text\n"
           "  --version            show the version\n"
           "  --data-dir DIR       keep the player's data in DIR (default: the XDG data folder)\n"
           "  --size WxH           window size in pixels (default: fits the screen)\n"
           "  --update-url URL     address of the data update server\n"
           "  --verbose            write the engine's log to standard error\n"
           "  --ads off|rewards|all  what the stand-in advertising answers (default: rewards)\n"
           "  --first-frame        quit after the first frame, saying \"first frame\" (to time the start)\n"
           "An option's value may also be joined to it: --option=value.\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    using Taking = std::function<bool(const std::string& value)>;
    // The functions write straight into the local options, some before they check the value. A
    // refused value does no harm there, since the caller then gets nullopt and not the options.
    const std::map<std::string, Taking> withValue = {
        {"--data-dir",
         [&](const std::string& v)
         {
             options.dataDir = v;
             return !v.empty();
         }},
        {"--size", [&](const std::string& v) { return parseSize(v, options.width, options.height); }},
        {"--update-url",
         [&](const std::string& v)
         {
             options.updateUrl = v;
             // rfind from position 0 can match only at the start, so this tests the prefix alone;
             // the rest of the address is not looked at.
             return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--ads",
         [&](const std::string& v)
         {
             const auto it = kAdsModes.find(v);
             if (it != kAdsModes.end())
                 options.ads = it->second;
             return it != kAdsModes.end();
         }},
    };
    const std::map<std::string, bool*> flags = {{"--help", &options.help},
                                                {"--version", &options.version},
                                                {"--verbose", &options.verbose},
                                                {"--first-frame", &options.firstFrame}};

    for (size_t i = 0; i < arguments.size(); ++i)
    {
        // "--name=value" is the same as "--name value".
        const size_t equals = arguments[i].find('=');
        // Only the first '=' divides, so "--data-dir=a=b" gives the value "a=b". Without one,
        // equals is npos and substr takes the whole argument.
        const std::string argument = arguments[i].substr(0, equals);
        const bool joined = equals != std::string::npos;
        if (const auto flag = flags.find(argument); flag != flags.end())
        {
            if (joined)
            {
                error = "quillmere: option " + argument + " takes no value (try --help)";
                return std::nullopt;
            }
            *flag->second = true;
            continue;
        }
        const auto taking = withValue.find(argument);
        if (taking == withValue.end())
        {
            error = "quillmere: unknown option '" + arguments[i] + "' (try --help)";
            return std::nullopt;
        }
        if (!joined && i + 1 >= arguments.size())
        {
            error = "quillmere: option " + argument + " needs a value (try --help)";
            return std::nullopt;
        }
        // Stepping i here keeps the loop from reading the value as an option. The next argument is
        // taken whatever it looks like, even if it starts with dashes.
        const std::string value = joined ? arguments[i].substr(equals + 1) : arguments[++i];
        if (!taking->second(value))
        {
            error = "quillmere: bad value '" + value + "' for " + argument + " (try --help)";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace desktop
