// What the limited text edit costs: typing into it with every limit set,
// and re-marking a whole document after its allowed characters change.
// Each figure stands beside the same work on a plain KTextEdit (typing) or a
// highlighter that marks nothing (re-marking), and the larger size beside
// the smaller one: per key and per line the cost must not grow with the text.
// The edits are not shown, so that painting does not hide the key handling.
#include "timecollector.h"
#include "zorvektextedit.h"

#include <KTextEdit>

#include <QApplication>
#include <QKeyEvent>
#include <QSyntaxHighlighter>

#include <cstdio>
#include <string>

namespace
{
// Shared by typeKeys, limit and document: the generated lines are exactly as long as the line
// limit, so changing one use without the others would make the limited edit face lines it is set
// to refuse.
constexpr int LineLength = 60;
// The newline must stay last, because keyAt leaves out the final character of this string.
const QString s_allowed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 \n");
// A superset of s_allowed: the text from document() holds no full stop or comma, so both sets
// admit every character of it.
const QString s_otherAllowed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 .,\n");

// Cycles through the 37 characters before the newline: keyAt(36) is the space and keyAt(37) is 'a'
// again. A negative i would index out of range.
QChar keyAt(int i)
{
    return s_allowed.at(i % (s_allowed.size() - 1));
}

// N characters typed, a Return after every LineLength of them.
void typeKeys(QWidget *edit, int count)
{
    // The count includes the Returns: with 1000 keys, i = 60, 121 and so on are Returns, 16 in
    // all, which leaves 984 visible characters on 17 lines.
    for (int i = 0; i < count; ++i) {
        const bool lineEnd = (i + 1) % (LineLength + 1) == 0;
        // Qt's key codes for letters are those of the capitals, hence toUpper(); digits and the
        // space pass through it unchanged. The text of the event keeps the small letter.
        const int key = lineEnd ? int(Qt::Key_Return) : int(keyAt(i).toUpper().unicode());
        const QString text = lineEnd ? QStringLiteral("\r") : QString(keyAt(i));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // sendEvent delivers before it returns, so the event may live on the stack and its
        // handling falls within the timed loop.
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &release);
    }
}

// Every limit is active but none is reached too early. For 1000 keys the text may have 1001
// characters and 1000 / 60 + 2 = 18 lines, while typeKeys makes 17.
void limit(ZorvekTextEdit *edit, int count)
{
    edit->setMaxLength(count + 1);
    edit->setMaxLineLength(LineLength);
    edit->setMaxLines(count / LineLength + 2);
    edit->setAllowedChars(s_allowed);
}

QString document(int lines)
{
    QString line;
    for (int i = 0; i < LineLength; ++i) {
        // Steps of 7 share no factor with the 37 characters, so a line runs through all of them
        // before it repeats.
        line.append(keyAt(i * 7));
    }
    QString text;
    text.reserve(lines * (LineLength + 1));
    for (int i = 0; i < lines; ++i) {
        // The newline goes between lines, not after the last, so the text has exactly the
        // requested number of blocks.
        if (i > 0) {
            text.append(QLatin1Char('\n'));
        }
        text.append(line);
    }
    return text;
}

class MarksNothing : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // The base class declares this pure virtual. With an empty body, rehighlight() still visits
    // every block, which leaves the bare cost of the walk as the baseline.
    void highlightBlock(const QString &) override
    {
    }
};
}

static void BM_BaselineTypePlainEdit(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    KTextEdit edit;
    for (auto _ : state) {
        // Each iteration starts from an empty text; the clearing is timed here and in
        // BM_TypeLimitedEdit alike.
        edit.clear();
        typeKeys(&edit, count);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BaselineTypePlainEdit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_TypeLimitedEdit(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    ZorvekTextEdit edit;
    limit(&edit, count);
    for (auto _ : state) {
        edit.clear();
        typeKeys(&edit, count);
    }
    // toPlainText() gives one character per Return, so the size equals the number of keys. A
    // refused key makes the run an error, which TimeCollector leaves out, and its ratios are then
    // not printed.
    if (!edit.isValid() || edit.toPlainText().size() != count) {
        state.SkipWithError("not every key was taken");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TypeLimitedEdit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_BaselineRehighlightNothing(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    KTextEdit edit;
    edit.setPlainText(document(lines));
    // Declared after the edit so that it is destroyed first: the document is its parent and would
    // otherwise delete an object on the stack.
    MarksNothing highlighter(edit.document());
    for (auto _ : state) {
        highlighter.rehighlight();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_BaselineRehighlightNothing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_SetAllowedChars(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    ZorvekTextEdit edit;
    limit(&edit, lines * (LineLength + 1));
    edit.setPlainText(document(lines));
    bool other = false;
    for (auto _ : state) {
        // Alternating the sets means that each call after the first brings a real change.
        edit.setAllowedChars(other ? s_otherAllowed : s_allowed);
        other = !other;
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_SetAllowedChars)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

namespace
{
// Prints nothing when either figure is missing, as after a benchmark filter. The scale takes out
// the growth in size: 50 ms for 10,000 beside 5 ms for 1,000 gives 50 / 5 / 10 = 1.00.
void printRatio(const TimeCollector &times, const std::string &name, const std::string &baseline, double scale = 1.0)
{
    const auto a = times.seconds.find(name);
    const auto b = times.seconds.find(baseline);
    if (a != times.seconds.end() && b != times.seconds.end() && b->second > 0) {
        std::printf("  %-36s / %-36s = %8.2f\n", name.c_str(), baseline.c_str(), a->second / b->second / scale);
    }
}
}

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which picks the platform; a value from the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The machine has no spelling dictionaries; the spell checker says so per edit.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        qputenv("QT_LOGGING_RULES", "kf.sonnet.core.warning=false");
    }
    // Qt sees only the program name, so the benchmark options stay in argv for runBenchmarks.
    // QApplication keeps a reference to this count, which must outlive it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    TimeCollector times(TimeCollector::Clock::Real);
    if (!runBenchmarks(argc, argv, times)) {
        return 1;
    }
    std::printf("\nbeside the baseline of the same size:\n");
    // The names must match the registered function plus "/" and its argument, or the line is
    // silently dropped.
    printRatio(times, "BM_TypeLimitedEdit/1000", "BM_BaselineTypePlainEdit/1000");
    printRatio(times, "BM_TypeLimitedEdit/10000", "BM_BaselineTypePlainEdit/10000");
    printRatio(times, "BM_SetAllowedChars/1000", "BM_BaselineRehighlightNothing/1000");
    printRatio(times, "BM_SetAllowedChars/10000", "BM_BaselineRehighlightNothing/10000");
    std::printf("per key or line, 10,000 beside 1,000 (1.00 is linear):\n");
    printRatio(times, "BM_TypeLimitedEdit/10000", "BM_TypeLimitedEdit/1000", 10.0);
    printRatio(times, "BM_BaselineTypePlainEdit/10000", "BM_BaselineTypePlainEdit/1000", 10.0);
    printRatio(times, "BM_SetAllowedChars/10000", "BM_SetAllowedChars/1000", 10.0);
    printRatio(times, "BM_BaselineRehighlightNothing/10000", "BM_BaselineRehighlightNothing/1000", 10.0);
    return 0;
}
