#include "ui/main/ProgramOptions.h"

#include "ui/main/MainTexts.h"

#include "Version.h"

#include <QCommandLineParser>

namespace {

// One parser for parsing and for the usage, so the two never disagree.
struct TParser {
    QCommandLineParser Parser;
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}, MainTexts::HelpOption()};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                               MainTexts::VersionOption()};
    QCommandLineOption Language{QStringLiteral("lang"), MainTexts::LanguageOption(),
                                QStringLiteral("ja|en")};

    TParser() {
        Parser.setApplicationDescription(MainTexts::ProgramDescription());
        Parser.addOption(Help);
        Parser.addOption(Version);
        Parser.addOption(Language);
        Parser.addPositionalArgument(QStringLiteral("LIST"), MainTexts::ListArgument(),
                                     QStringLiteral("[LIST.lst]"));
    }
};

} // namespace

TProgramOptions ParseProgramOptions(const QStringList& arguments) {
    TParser parser;
    TProgramOptions options;
    const bool parsed = parser.Parser.parse(arguments);
    // Known options are read also past an unknown one, so that its error is said in --lang's
    // language.
    const QString code = parser.Parser.value(parser.Language);
    if (parser.Parser.isSet(parser.Language)) options.Language = LanguageOfCode(code.toStdString());
    if (!parsed) {
        options.Error = parser.Parser.errorText();
        return options;
    }
    // --help and --version answer whatever else the line holds, in the language it asks for.
    options.Help = parser.Parser.isSet(parser.Help);
    options.Version = parser.Parser.isSet(parser.Version);
    if (options.Help || options.Version) return options;
    if (parser.Parser.isSet(parser.Language) && !options.Language) {
        options.Error = MainTexts::BadLanguage(code);
        return options;
    }
    const QStringList lists = parser.Parser.positionalArguments();
    if (lists.size() > 1) {
        options.Error = MainTexts::TooManyLists(lists[1]);
        return options;
    }
    if (!lists.isEmpty()) options.ListFile = lists.front();
    return options;
}

QString ProgramUsage() {
    return TParser().Parser.helpText();
}

QString ProgramVersion() {
    return QStringLiteral("vexa-zedudad-ivuve (Vexa Zedudad Ivuve) %1\n").arg(VZI_VERSION);
}
