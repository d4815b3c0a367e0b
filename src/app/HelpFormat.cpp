// HelpFormat: a CLI11 formatter that lays the options out by group and wraps their text.
#include "app/HelpFormat.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>
#include <string>

namespace rd {

namespace {

constexpr std::size_t kNameColumn = 26;  // where the descriptions start

// Words of text in lines of at most `width` columns after an indent of `indent`; the first
// line starts where the caller's cursor already is (`used` columns in).
std::string Wrap(const std::string& text, std::size_t indent, std::size_t used) {
    std::istringstream words(text);
    std::string out;
    std::string word;
    std::size_t column = used;
    bool lineStart = true;
    while (words >> word) {
        if (!lineStart && column + 1 + word.size() > static_cast<std::size_t>(kHelpColumns)) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    return out;
}

// "--frames N": the argument by the name the option was given, without its checks.
std::string OptionLabel(const CLI::Option& option) {
    std::string label = option.get_name(false, true);
    if (option.get_type_size() != 0) {
        const std::string type = option.get_type_name();
        label += " " + type.substr(0, type.find(':'));
    }
    return label;
}

class GroupedHelp final : public CLI::Formatter {
  public:
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override {
        std::ostringstream out;
        out << Wrap(app->get_description(), 0, 0) << "\n"
            << "Usage: " << name << " [OPTIONS]\n";
        for (const char* group : kHelpGroups) {
            const auto options = app->get_options(
                [group](const CLI::Option* option) { return option->get_group() == group; });
            if (!options.empty()) out << "\n" << make_group(group, false, options);
        }
        (void)mode;
        out << "\n" << make_footer(app);
        return out.str();
    }

    std::string make_group(std::string group, bool,
                           std::vector<const CLI::Option*> options) const override {
        std::string out = group + ":\n";
        for (const CLI::Option* option : options)
            out += make_option(option, false);
        return out;
    }

    std::string make_option(const CLI::Option* option, bool) const override {
        std::string line = "  " + OptionLabel(*option);
        if (line.size() + 2 > kNameColumn) {
            line += "\n" + std::string(kNameColumn, ' ');
        } else {
            line += std::string(kNameColumn - line.size(), ' ');
        }
        std::string description = option->get_description();
        std::vector<std::string> others;  // in the order of their names, not of the pointers
        for (const CLI::Option* other : option->get_excludes())
            others.push_back(other->get_name());
        std::sort(others.begin(), others.end());
        for (std::size_t i = 0; i < others.size(); ++i)
            description += (i == 0                  ? " (not with "
                            : i + 1 < others.size() ? ", "
                                                    : " or ") +
                           others[i];
        if (!others.empty()) description += ")";
        return line + Wrap(description, kNameColumn, kNameColumn) + "\n";
    }

    std::string make_footer(const CLI::App*) const override {
        std::string out = "Exit codes:\n";
        for (const ExitCodeMeaning& exit : kExitCodes) {
            const std::string head = "  " + std::to_string(exit.code) + "  ";
            out += head + Wrap(exit.meaning, head.size(), head.size()) + "\n";
        }
        return out;
    }
};

}  // namespace

void UseHelpFormat(CLI::App& app) {
    app.formatter(std::make_shared<GroupedHelp>());
    app.set_help_flag("-h,--help", "Print this help and quit")->group(help_group::kPlaying);
}

}  // namespace rd
