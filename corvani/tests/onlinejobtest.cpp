// Online jobs: ownership of the task through copies, assignment and
// setTask; the status (sent, answered, locked, editable); messages; and the
// placeholder task that keeps the XML of a task without its plug-in.

#include "onlinejob.h"
#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "onlinejobmessage.h"
#include "onlinetask.h"
#include "unavailabletask.h"

#include <QDomDocument>
#include <QTest>

#include <memory>

using MessageType = eCorvani::OnlineJob::MessageType;
using sendingState = eCorvani::OnlineJob::sendingState;
// Lets messageTypes_data() use MessageType as a column: test data is stored and fetched by
// meta-type.
Q_DECLARE_METATYPE(MessageType)

namespace
{
// A task that counts its living instances, so that tests see every clone
// and every delete.
class CountedTask : public onlineTask
{
public:
    // With the defaults the task is invalid and names no account, because isValid() wants a
    // content above zero.
    explicit CountedTask(int content = 0, const QString &account = QString())
        : m_content(content)
        , m_account(account)
    {
        ++s_alive;
    }
    // Written out so that a clone is counted as well. With an implicit copy constructor the
    // destructor would still count down, and s_alive would fall below zero.
    CountedTask(const CountedTask &other)
        : onlineTask(other)
        , m_content(other.m_content)
        , m_account(other.m_account)
    {
        ++s_alive;
    }
    ~CountedTask() override
    {
        --s_alive;
    }
    QString taskIid() const override
    {
        return QStringLiteral("org.zorvek.test.counted");
    }
    bool isValid() const override
    {
        return m_content > 0;
    }
    QString jobTypeName() const override
    {
        return QStringLiteral("Counted");
    }
    void writeXML(QDomDocument &, QDomElement &element) const override
    {
        // Only the content is written. A task read back by createFromXml() has no account, and a
        // missing or non-numeric attribute gives content 0, so an invalid task.
        element.setAttribute(QStringLiteral("content"), m_content);
    }
    CountedTask *clone() const override
    {
        // Goes through the counting copy constructor, so a clone made inside a job raises s_alive
        // by one.
        return new CountedTask(*this);
    }
    bool hasReferenceTo(const QString &id) const override
    {
        // For a task without account a null or empty id would match here, since QString compares
        // null and empty as equal.
        return id == m_account;
    }
    CountedTask *createFromXml(const QDomElement &element) const override
    {
        return new CountedTask(element.attribute(QStringLiteral("content")).toInt());
    }
    QString responsibleAccount() const override
    {
        return m_account;
    }

    int m_content;
    QString m_account;
    // Shared by all tests of this binary: init() sets it to zero and cleanup() expects zero again,
    // so a test can compare it with absolute numbers.
    static int s_alive;
};

int CountedTask::s_alive = 0;

// The cast is unchecked: the job must hold a CountedTask. For a job without a task constTask()
// throws before the cast matters.
int contentOf(const onlineJob &job)
{
    return static_cast<const CountedTask *>(job.constTask())->m_content;
}

// Records what reaches the virtual setter.
class RecordingJob : public onlineJob
{
public:
    using onlineJob::onlineJob;
    // Declaring this override hides the other setJobSend() overloads of the base class. The
    // using-declaration below brings back the one without argument, which the test calls.
    void setJobSend(const QDateTime &dateTime) override
    {
        ++calls;
        // The qualified name calls the base version directly; an unqualified call would come back
        // here without end.
        onlineJob::setJobSend(dateTime);
    }
    using onlineJob::setJobSend;
    int calls = 0;
};

// The caller supplies the document because the returned element is a handle into its tree, not a
// copy, and the tree has to outlive this call.
QDomElement parse(QDomDocument &document, const QString &xml)
{
    document.setContent(xml);
    return document.documentElement();
}

// Compares tag name, attributes, child elements and text, going down recursively. Attributes may
// come in any order, but child elements must have the same order in both.
bool sameElement(const QDomElement &a, const QDomElement &b)
{
    // The count is needed because the loop below looks only from a to b: an extra attribute in b
    // would otherwise go unnoticed.
    if (a.tagName() != b.tagName() || a.attributes().count() != b.attributes().count()) {
        return false;
    }
    const QDomNamedNodeMap attributes = a.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attr = attributes.item(i).toAttr();
        // The default value stands for "not there". XML 1.0 text cannot contain this character, so
        // an attribute missing in b differs even from an empty one in a.
        if (b.attribute(attr.name(), QStringLiteral("\x01")) != attr.value()) {
            return false;
        }
    }
    QDomElement x = a.firstChildElement();
    QDomElement y = b.firstChildElement();
    // Stops when either side runs out of children. Both must then be null, or one element has more
    // children than the other.
    for (; !x.isNull() && !y.isNull(); x = x.nextSiblingElement(), y = y.nextSiblingElement()) {
        if (!sameElement(x, y)) {
            return false;
        }
    }
    // text() joins the text of all descendants, which is "text" for the root of storedTask. The
    // recursion compares the text of each child on its own as well.
    return x.isNull() && y.isNull() && a.text() == b.text();
}

// The iid differs from the one unavailableTask reports for itself, so a test can tell which of the
// two was written. One child has an attribute and text, the other is empty, so a loss at either
// level shows.
const QString storedTask = QStringLiteral(
    "<onlineTask iid=\"org.example.plugin.unknownTask\" answer=\"42\">"
    "<detail kind=\"first\">text</detail><detail kind=\"second\"/></onlineTask>");
}

// Qt Test runs the private slots as tests, in the order declared, with init() before and cleanup()
// after each one. A slot ending in _data is not a test but supplies the rows for the slot of the
// same name, and init() and cleanup() then run for each row.
class OnlineJobTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void constructors();
    void nullJob();
    void delegatesToTask();
    void responsibleAccountNeedsEngine();
    void editable_data();
    void editable();
    void setJobSendGoesThroughOverride();
    void bankAnswer();
    void copyClonesTask();
    void copyUnderNewIdStartsAfresh();
    void assignment();
    void setTaskReplacesAndDeletes();
    void resetKeepsTaskAndMessages();
    void messageDefaults();
    void messageTypes_data();
    void messageTypes();
    void messageCopies();
    void addJobMessage();
    void unavailableTaskBasics();
    void unavailableTaskWritesElementBack();
    void unavailableTaskInTwoJobsOfOneDocument();
    void unavailableTaskKeepsItsOwnCopy();
};

void OnlineJobTest::init()
{
    // Starts from zero even if an earlier test left tasks behind, so one failure does not spread
    // to the tests after it.
    CountedTask::s_alive = 0;
}

void OnlineJobTest::cleanup()
{
    // Every job of a test is gone by now: no task may be left or lost twice.
    QCOMPARE(CountedTask::s_alive, 0);
}

void OnlineJobTest::constructors()
{
    const onlineJob plain;
    QVERIFY(plain.isNull());
    QVERIFY(plain.id().isNull());

    const onlineJob withId(QStringLiteral("O000001"));
    QVERIFY(withId.isNull());
    QCOMPARE(withId.id(), QStringLiteral("O000001"));
    QVERIFY(!withId.isLocked());
    QVERIFY(withId.sendDate().isNull());
    QVERIFY(withId.bankAnswerDate().isNull());
    QCOMPARE(withId.bankAnswerState(), sendingState::NoBankAnswer);
    QVERIFY(withId.jobMessageList().isEmpty());
    QVERIFY(withId.isEditable());

    // The raw pointer is kept only for comparing: the job owns the task from the next line on and
    // must hold this very object, not a clone.
    auto *task = new CountedTask(5);
    const onlineJob owning(task);
    QVERIFY(!owning.isNull());
    QVERIFY(owning.id().isNull());
    QCOMPARE(owning.constTask(), task);

    const onlineJob both(new CountedTask(6), QStringLiteral("O000002"));
    QCOMPARE(both.id(), QStringLiteral("O000002"));
    QCOMPARE(contentOf(both), 6);

    // The cast gives the null pointer the type onlineTask, so this tests the constructor with task
    // and id. The job is then null but keeps its id.
    const onlineJob noTask(static_cast<onlineTask *>(nullptr), QStringLiteral("O000003"));
    QVERIFY(noTask.isNull());
    // The tasks with content 5 and 6 are the only ones: neither constructor cloned its argument,
    // and the three jobs without a task added none.
    QCOMPARE(CountedTask::s_alive, 2);
}

// Without a task the queries answer with null, false or an empty account, while task() and
// constTask() throw. Callers therefore check isNull() before they ask for the task.
void OnlineJobTest::nullJob()
{
    onlineJob job(QStringLiteral("O000001"));
    QVERIFY(job.taskIid().isNull());
    QVERIFY(job.responsibleAccount().isNull());
    QVERIFY(!job.isValid());
    QVERIFY(!job.hasReferenceTo(QString()));
    QVERIFY(!job.hasReferenceTo(QStringLiteral("A000001")));
    // No storage is attached in this test, yet nothing is thrown: with no responsible account the
    // result is simply an account without id.
    QVERIFY(job.responsibleCorvaniAccount().id().isEmpty());

    // Written as try and catch because the text of the exception is checked too: a fixed
    // beginning, then the source file and a colon.
    try {
        job.task();
        QFAIL("task() of a null job returned");
    } catch (const onlineJob::emptyTask &e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.startsWith(QStringLiteral("Requested onlineTask of onlineJob without any task. ")), e.what());
        QVERIFY2(text.contains(QStringLiteral("onlinejob.cpp:")), e.what());
    }
    // Through the const reference the const overload of task() is chosen, which must throw just
    // like the other one.
    const onlineJob &constJob = job;
    QVERIFY_EXCEPTION_THROWN(constJob.task(), onlineJob::emptyTask);
    // Catching the base type shows that callers who know only std::runtime_error can handle the
    // missing task as well.
    QVERIFY_EXCEPTION_THROWN(constJob.constTask(), std::runtime_error);
}

void OnlineJobTest::delegatesToTask()
{
    // Account and job have different ids, so the checks below can show that a job does not count
    // its own id as a reference.
    const onlineJob job(new CountedTask(1, QStringLiteral("A000007")), QStringLiteral("O000001"));
    QCOMPARE(job.taskIid(), QStringLiteral("org.zorvek.test.counted"));
    QCOMPARE(job.responsibleAccount(), QStringLiteral("A000007"));
    QVERIFY(job.isValid());
    QVERIFY(job.hasReferenceTo(QStringLiteral("A000007")));
    QVERIFY(!job.hasReferenceTo(QStringLiteral("O000001")));

    // Content 0 fails the test for a value above zero, and the job passes that answer on.
    const onlineJob invalid(new CountedTask(0));
    QVERIFY(!invalid.isValid());
    QVERIFY(invalid.responsibleCorvaniAccount().id().isEmpty());
}

void OnlineJobTest::responsibleAccountNeedsEngine()
{
    // The engine's exception passes; here it is the missing storage manager.
    const onlineJob job(new CountedTask(1, QStringLiteral("A000007")));
    // Unlike the jobs without account in the tests before, this one names A000007, so the lookup
    // does reach the engine.
    QVERIFY_EXCEPTION_THROWN(job.responsibleCorvaniAccount(), CorvaniException);
}

// The rows together give the rule: a job is editable if it is not locked, not sent, and its state
// is 0 or 4 among the values tried. State 4 alone is enough in "editable answer", but a lock or a
// send date still wins over it.
void OnlineJobTest::editable_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("sent");
    // An int rather than the enum, so that a row can carry a number such as 99; editable() casts
    // it.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("editable");

    QTest::newRow("new") << false << false << 0 << true;
    QTest::newRow("sent") << false << true << 0 << false;
    QTest::newRow("editable answer") << false << false << 4 << true;
    QTest::newRow("other answer") << false << false << 1 << false;
    QTest::newRow("answer from a plug-in") << false << false << 99 << false;
    QTest::newRow("locked") << true << false << 0 << false;
    QTest::newRow("locked, editable answer") << true << false << 4 << false;
    QTest::newRow("sent, editable answer") << false << true << 4 << false;
}

void OnlineJobTest::editable()
{
    QFETCH(bool, locked);
    QFETCH(bool, sent);
    QFETCH(int, state);
    QFETCH(bool, editable);

    onlineJob job(new CountedTask(1));
    job.setLock(locked);
    if (sent) {
        job.setJobSend();
    }
    // Set in every row, also in "new" with state 0, so passing an answer date does not by itself
    // end the editing.
    job.setBankAnswer(static_cast<sendingState>(state), QDateTime(QDate(2021, 2, 3), QTime(4, 5)));
    QCOMPARE(job.isEditable(), editable);
    // The number comes back unchanged, 99 included: the job does not map unusual states to a known
    // one.
    QCOMPARE(int(job.bankAnswerState()), state);
    QCOMPARE(job.isLocked(), locked);
    job.setLock(false);
    QVERIFY(!job.isLocked());
}

void OnlineJobTest::setJobSendGoesThroughOverride()
{
    RecordingJob job(new CountedTask(1));
    const QDateTime before = QDateTime::currentDateTime();
    // The overload without argument must pass through the virtual setter, so a subclass that
    // overrides only the other one sees this call too.
    job.setJobSend();
    QCOMPARE(job.calls, 1);
    // The exact moment is not known here, so the send date has to lie between two readings of the
    // clock.
    QVERIFY(job.sendDate() >= before);
    QVERIFY(job.sendDate() <= QDateTime::currentDateTime());

    const QDateTime fixed(QDate(2020, 5, 6), QTime(7, 8, 9));
    job.setJobSend(fixed);
    QCOMPARE(job.sendDate(), fixed);
    QVERIFY(!job.isEditable());
}

void OnlineJobTest::bankAnswer()
{
    // The job has no task on purpose: the answer belongs to the job and can be recorded without
    // one.
    onlineJob job;
    const QDateTime when(QDate(2022, 1, 2), QTime(3, 4, 5));
    job.setBankAnswer(sendingState::EditableBankAnswer, when);
    QCOMPARE(job.bankAnswerState(), sendingState::EditableBankAnswer);
    QCOMPARE(job.bankAnswerDate(), when);

    const QDateTime before = QDateTime::currentDateTime();
    // Replaces the earlier answer. Without a date the current time is taken, and the state 7 is
    // kept as a number.
    job.setBankAnswer(static_cast<sendingState>(7));
    QCOMPARE(int(job.bankAnswerState()), 7);
    QVERIFY(job.bankAnswerDate() >= before);
    QVERIFY(job.bankAnswerDate() <= QDateTime::currentDateTime());
}

void OnlineJobTest::copyClonesTask()
{
    // Every field gets a value other than its default, so a field forgotten by the copy
    // constructor would show below.
    onlineJob source(new CountedTask(3), QStringLiteral("O000001"));
    source.setJobSend(QDateTime(QDate(2021, 1, 1), QTime(12, 0)));
    source.setBankAnswer(sendingState::EditableBankAnswer, QDateTime(QDate(2021, 1, 2), QTime(12, 0)));
    source.setLock(true);
    source.addJobMessage(MessageType::Log, QStringLiteral("plugin"), QStringLiteral("sent"));
    {
        const onlineJob copy(source);
        // One task of the source plus one clone. A count of 1 would mean a shared task, which both
        // jobs would delete.
        QCOMPARE(CountedTask::s_alive, 2);
        QVERIFY(copy.constTask() != source.constTask());
        QCOMPARE(contentOf(copy), 3);
        QCOMPARE(copy.id(), source.id());
        QCOMPARE(copy.sendDate(), source.sendDate());
        QCOMPARE(copy.bankAnswerDate(), source.bankAnswerDate());
        QCOMPARE(copy.bankAnswerState(), source.bankAnswerState());
        QVERIFY(copy.isLocked());
        QCOMPARE(copy.jobMessageList().size(), 1);
    }
    // The copy is gone after its block and took only its own clone with it; the source can still
    // read its content.
    QCOMPARE(CountedTask::s_alive, 1);
    QCOMPARE(contentOf(source), 3);

    const onlineJob nullSource(QStringLiteral("O000002"));
    // A null job has nothing to clone, so the copy must cope with the missing task and still take
    // over the id.
    const onlineJob nullCopy(nullSource);
    QVERIFY(nullCopy.isNull());
    QCOMPARE(nullCopy.id(), QStringLiteral("O000002"));

    // Jobs move through containers without losing or sharing tasks.
    QList<onlineJob> jobs;
    jobs.append(source);
    jobs.append(onlineJob(new CountedTask(4)));
    // Three tasks: the one in source, its clone in the list, and the one with content 4. The
    // temporary job leaves nothing behind.
    QCOMPARE(CountedTask::s_alive, 3);
    QCOMPARE(contentOf(jobs.at(1)), 4);
}

void OnlineJobTest::copyUnderNewIdStartsAfresh()
{
    onlineJob source(new CountedTask(8), QStringLiteral("O000001"));
    source.setJobSend();
    source.setBankAnswer(static_cast<sendingState>(1));
    source.setLock(true);
    for (int i = 0; i < 3; ++i) {
        source.addJobMessage(MessageType::Information, QStringLiteral("plugin"), QString::number(i));
    }

    // This constructor takes only the task from the source, as a clone. Send date, answer, lock
    // and messages begin at their defaults, so the copy can be edited although the source cannot.
    const onlineJob copy(QStringLiteral("O000009"), source);
    QCOMPARE(copy.id(), QStringLiteral("O000009"));
    QVERIFY(copy.sendDate().isNull());
    QVERIFY(copy.bankAnswerDate().isNull());
    QCOMPARE(copy.bankAnswerState(), sendingState::NoBankAnswer);
    QVERIFY(!copy.isLocked());
    QVERIFY(copy.jobMessageList().isEmpty());
    QVERIFY(copy.isEditable());
    QVERIFY(copy.constTask() != source.constTask());
    QCOMPARE(contentOf(copy), 8);
    // The source keeps everything.
    QCOMPARE(source.jobMessageList().size(), 3);
    QVERIFY(source.isLocked());

    const onlineJob fromNull(QStringLiteral("O000010"), onlineJob());
    QVERIFY(fromNull.isNull());
}

void OnlineJobTest::assignment()
{
    onlineJob target(new CountedTask(1), QStringLiteral("O000001"));
    const onlineJob source(new CountedTask(2), QStringLiteral("O000002"));
    target = source;
    // The count was 2 before as well: a clone of the source's task came in and the target's old
    // task was deleted. A leak of the old one would give 3.
    QCOMPARE(CountedTask::s_alive, 2);
    QCOMPARE(target.id(), QStringLiteral("O000002"));
    QCOMPARE(contentOf(target), 2);
    QVERIFY(target.constTask() != source.constTask());

    // Assigning a job to itself keeps its task alive and intact.
    onlineJob &alias = target;
    // An assignment that deleted the old task before cloning would clone a deleted object here.
    target = alias;
    QCOMPARE(CountedTask::s_alive, 2);
    QCOMPARE(contentOf(target), 2);

    target = onlineJob(QStringLiteral("O000003"));
    QVERIFY(target.isNull());
    // The target's clone was deleted with nothing in its place, so only the task of source is
    // left.
    QCOMPARE(CountedTask::s_alive, 1);
}

void OnlineJobTest::setTaskReplacesAndDeletes()
{
    onlineJob job;
    job.setTask(new CountedTask(1));
    QVERIFY(!job.isNull());
    // The job takes ownership of the new task and deletes the one before it, so the count stays at
    // 1.
    job.setTask(new CountedTask(2));
    QCOMPARE(CountedTask::s_alive, 1);
    QCOMPARE(contentOf(job), 2);

    // The task it already holds stays.
    job.setTask(job.task());
    QCOMPARE(CountedTask::s_alive, 1);
    QCOMPARE(contentOf(job), 2);

    job.setTask(nullptr);
    QVERIFY(job.isNull());
    QCOMPARE(CountedTask::s_alive, 0);
}

void OnlineJobTest::resetKeepsTaskAndMessages()
{
    onlineJob job(new CountedTask(4), QStringLiteral("O000001"));
    job.setJobSend();
    job.setBankAnswer(static_cast<sendingState>(2));
    job.setLock(true);
    job.addJobMessage(MessageType::Warning, QStringLiteral("plugin"), QStringLiteral("one"));
    job.addJobMessage(MessageType::Error, QStringLiteral("plugin"), QStringLiteral("two"));
    // Kept to show that reset() leaves the same object in place; comparing the content would also
    // accept a clone.
    const onlineTask *task = job.constTask();

    // Clears the id, both dates, the state and the lock. The messages stay until
    // clearJobMessageList() is called.
    job.reset();
    QVERIFY(job.id().isNull());
    QVERIFY(job.sendDate().isNull());
    QVERIFY(job.bankAnswerDate().isNull());
    QCOMPARE(job.bankAnswerState(), sendingState::NoBankAnswer);
    QVERIFY(!job.isLocked());
    QVERIFY(job.isEditable());
    QCOMPARE(job.jobMessageList().size(), 2);
    QCOMPARE(job.constTask(), task);

    job.clearJobMessageList();
    QVERIFY(job.jobMessageList().isEmpty());
}

void OnlineJobTest::messageDefaults()
{
    // A default message counts as an error and has no timestamp; the constructor with type, sender
    // and text fills in the current time instead.
    onlineJobMessage message;
    QCOMPARE(message.type(), MessageType::Error);
    QVERIFY(message.isError());
    QVERIFY(message.isPersistant());
    QVERIFY(message.sender().isNull());
    QVERIFY(message.message().isNull());
    QVERIFY(message.timestamp().isNull());
    QVERIFY(message.senderErrorCode().isNull());

    const QDateTime before = QDateTime::currentDateTime();
    const onlineJobMessage now(MessageType::Log, QStringLiteral("plugin"), QStringLiteral("text"));
    QVERIFY(now.timestamp() >= before);
    QVERIFY(now.timestamp() <= QDateTime::currentDateTime());
    QCOMPARE(now.sender(), QStringLiteral("plugin"));
    QCOMPARE(now.message(), QStringLiteral("text"));
}

void OnlineJobTest::messageTypes_data()
{
    QTest::addColumn<MessageType>("type");
    // Serves twice: as the position of the matching query in the list built by messageTypes(), and
    // as the expected integer value of the type.
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("persistent");
    QTest::newRow("debug") << MessageType::Debug << 0 << false;
    QTest::newRow("log") << MessageType::Log << 1 << true;
    QTest::newRow("information") << MessageType::Information << 2 << true;
    QTest::newRow("warning") << MessageType::Warning << 3 << true;
    QTest::newRow("error") << MessageType::Error << 4 << true;
}

void OnlineJobTest::messageTypes()
{
    QFETCH(MessageType, type);
    QFETCH(int, which);
    QFETCH(bool, persistent);
    const onlineJobMessage m(type, QString(), QString(), QDateTime());
    // The order must follow the numbers in the "which" column. For "warning" that is 3, so only
    // the fourth entry may be true.
    const QList<bool> tests{m.isDebug(), m.isLog(), m.isInformation(), m.isWarning(), m.isError()};
    for (int i = 0; i < tests.size(); ++i) {
        QCOMPARE(tests[i], i == which);
    }
    QCOMPARE(m.isPersistant(), persistent);
    // Pins the integer values, so reordering the enum makes this fail.
    QCOMPARE(int(m.type()), which);
}

void OnlineJobTest::messageCopies()
{
    onlineJobMessage original(MessageType::Warning, QStringLiteral("a"), QStringLiteral("b"), QDateTime(QDate(2020, 1, 1), QTime(1, 2)));
    original.setSenderErrorCode(QStringLiteral("E1"));
    onlineJobMessage copy(original);
    onlineJobMessage assigned;
    assigned = original;
    // Changed only after both copies were made: they must keep E1, which shows that they share no
    // state with the original.
    original.setSenderErrorCode(QStringLiteral("E2"));
    QCOMPARE(copy.senderErrorCode(), QStringLiteral("E1"));
    QCOMPARE(assigned.senderErrorCode(), QStringLiteral("E1"));
    QCOMPARE(assigned.type(), MessageType::Warning);
    QCOMPARE(assigned.timestamp(), QDateTime(QDate(2020, 1, 1), QTime(1, 2)));
    onlineJobMessage &alias = assigned;
    assigned = alias;
    QCOMPARE(assigned.sender(), QStringLiteral("a"));
}

void OnlineJobTest::addJobMessage()
{
    onlineJob job;
    const QDateTime before = QDateTime::currentDateTime();
    // The four calls go from fewest to most details: neither code nor time, a code, code and time,
    // and a finished message. What is left out becomes a null code or the current time.
    job.addJobMessage(MessageType::Information, QStringLiteral("p1"), QStringLiteral("three"));
    job.addJobMessage(MessageType::Warning, QStringLiteral("p2"), QStringLiteral("four"), QStringLiteral("W4"));
    const QDateTime fixed(QDate(2019, 9, 9), QTime(9, 9));
    job.addJobMessage(MessageType::Error, QStringLiteral("p3"), QStringLiteral("five"), QStringLiteral("E5"), fixed);
    job.addJobMessage(onlineJobMessage(MessageType::Debug, QStringLiteral("p4"), QStringLiteral("given"), fixed));
    const QDateTime after = QDateTime::currentDateTime();

    // Messages come back in the order they were added, which the checks by index rely on.
    const QList<onlineJobMessage> list = job.jobMessageList();
    QCOMPARE(list.size(), 4);
    QCOMPARE(list[0].type(), MessageType::Information);
    QCOMPARE(list[0].sender(), QStringLiteral("p1"));
    QCOMPARE(list[0].message(), QStringLiteral("three"));
    QVERIFY(list[0].senderErrorCode().isNull());
    QVERIFY(list[0].timestamp() >= before && list[0].timestamp() <= after);
    QCOMPARE(list[1].senderErrorCode(), QStringLiteral("W4"));
    QVERIFY(list[1].timestamp() >= before && list[1].timestamp() <= after);
    QCOMPARE(list[2].senderErrorCode(), QStringLiteral("E5"));
    QCOMPARE(list[2].timestamp(), fixed);
    QCOMPARE(list[3].message(), QStringLiteral("given"));
}

void OnlineJobTest::unavailableTaskBasics()
{
    QDomDocument document;
    const unavailableTask task(parse(document, storedTask));
    // The task reports its own id, not the iid of the stored element; that one appears only in the
    // XML it writes.
    QCOMPARE(task.taskIid(), QStringLiteral("org.zorvek.onlineTask.unavailableTask"));
    QVERIFY(task.isValid());
    QCOMPARE(task.jobTypeName(), QStringLiteral("Could not load responsible plugin to view this task."));
    QVERIFY(!task.hasReferenceTo(QString()));
    QVERIFY(!task.hasReferenceTo(QStringLiteral("A000001")));
    QVERIFY(task.responsibleAccount().isNull());

    // A job holding it delegates as for any task.
    const onlineJob job(task.clone(), QStringLiteral("O000001"));
    QCOMPARE(job.taskIid(), QStringLiteral("org.zorvek.onlineTask.unavailableTask"));
    QVERIFY(job.isValid());
    QVERIFY(job.responsibleAccount().isNull());

    const onlineTask &base = task;
    // The qualified call bypasses the override and reaches the id of the base class.
    QCOMPARE(base.onlineTask::taskIid(), QStringLiteral("org.zorvek.onlineTask"));
}

void OnlineJobTest::unavailableTaskWritesElementBack()
{
    QDomDocument source;
    const QDomElement read = parse(source, storedTask);
    const unavailableTask task(read);
    const std::unique_ptr<onlineTask> clone(task.clone());
    const std::unique_ptr<onlineTask> recreated(task.createFromXml(read));

    // The original, its clone and a task made from the same element must all write the same XML.
    // The list type is spelled out because the pointers differ in type.
    for (const onlineTask *written : std::initializer_list<const onlineTask *>{&task, clone.get(), recreated.get()}) {
        QDomDocument target;
        QDomElement root = target.createElement(QStringLiteral("JOBS"));
        target.appendChild(root);
        // What a storage back end does: its own element, then the task fills it.
        QDomElement element = target.createElement(QStringLiteral("onlineTask"));
        element.setAttribute(QStringLiteral("iid"), written->taskIid());
        written->writeXML(target, element);
        // Appended only after writeXML(), which may put another element into the variable; one
        // appended earlier could stay in the tree unfilled.
        root.appendChild(element);
        QVERIFY(sameElement(root.firstChildElement(), read));
        // The element carried the id of unavailableTask before writeXML(), so the stored iid must
        // have replaced it.
        QCOMPARE(root.firstChildElement().attribute(QStringLiteral("iid")), QStringLiteral("org.example.plugin.unknownTask"));
        QVERIFY(target.toString().contains(QStringLiteral("<detail kind=\"first\">text</detail>")));
    }
}

void OnlineJobTest::unavailableTaskInTwoJobsOfOneDocument()
{
    QDomDocument source;
    const onlineJob first(new unavailableTask(parse(source, storedTask)), QStringLiteral("O000001"));
    const onlineJob second(first);

    QDomDocument target;
    QDomElement root = target.createElement(QStringLiteral("JOBS"));
    target.appendChild(root);
    // The first job is written twice. A DOM node has only one parent, so a task that handed out
    // its stored nodes would pull them out of the earlier JOB element; each call has to produce
    // its own copy.
    for (const onlineJob *job : {&first, &second, &first}) {
        QDomElement jobElement = target.createElement(QStringLiteral("JOB"));
        QDomElement taskElement = target.createElement(QStringLiteral("onlineTask"));
        job->constTask()->writeXML(target, taskElement);
        jobElement.appendChild(taskElement);
        root.appendChild(jobElement);
    }

    const QDomNodeList jobs = root.elementsByTagName(QStringLiteral("JOB"));
    QCOMPARE(jobs.count(), 3);
    for (int i = 0; i < jobs.count(); ++i) {
        const QDomElement task = jobs.at(i).firstChildElement();
        QVERIFY2(sameElement(task, source.documentElement()), qPrintable(QStringLiteral("job %1").arg(i)));
    }
}

void OnlineJobTest::unavailableTaskKeepsItsOwnCopy()
{
    QDomDocument source;
    QDomElement read = parse(source, storedTask);
    const unavailableTask task(read);
    // The loaded document is changed or emptied after loading.
    read.setAttribute(QStringLiteral("answer"), QStringLiteral("changed"));
    // Together with the changed attribute and the cleared document this would reach the task if it
    // only kept a handle, as QDomElement copies share their node.
    read.removeChild(read.firstChild());
    source.clear();

    QDomDocument target;
    // A null element ignores setAttribute(), so writeXML() has to assign a new element through the
    // reference for the checks below to hold.
    QDomElement element;
    task.writeXML(target, element);
    QCOMPARE(element.attribute(QStringLiteral("answer")), QStringLiteral("42"));
    QCOMPARE(element.elementsByTagName(QStringLiteral("detail")).count(), 2);
    // The new element must belong to the document passed in, not to the one the task keeps for
    // itself.
    QCOMPARE(element.ownerDocument(), target);
}

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(OnlineJobTest)

#include "onlinejobtest.moc"
