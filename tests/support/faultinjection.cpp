/*
 * Puts its own write(), fsync(), rename() and related calls in front of the C library's, so that a
 * chosen one can fail or kill the process. While armed, such a call works out the path it acts on,
 * failHere() counts it and decides its fate, and a spared call goes on to the next definition,
 * found with dlsym(). The plan and the counts are process-wide statics that armPlain() fills,
 * either for arm() or, before main(), from the environment. The numbers from countCalls() feed
 * everyCall() and everyFault(), whose faults are then armed one at a time, as each arming replaces
 * the last.
 */
#include "faultinjection.h"

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Plain data only: the interposed calls may run before any constructor and
// on any thread.
constexpr int callKinds = 3;
// The interposed calls test this before they look at a path, so a process that is not armed spends
// no fstat() or readlink() on each call.
std::atomic<bool> s_active{false};
std::atomic<int> s_kind{0};
std::atomic<int> s_nth{0};
std::atomic<int> s_error{0};
std::atomic<int> s_times{1};
std::atomic<int> s_counts[callKinds];
std::atomic<int> s_failures{0};
char s_folder[PATH_MAX];

const char faultVariable[] = "ZVK_FAULT";
const char folderVariable[] = "ZVK_FAULT_DIR";
const char limitVariable[] = "ZVK_FILE_SIZE_LIMIT";

template<typename Function>
Function next(const char *name)
{
    // The definition after this program's own: the sanitizer's interceptor
    // or libc.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Compares text only, without resolving links or "..". The character after the prefix must be a
// separator or the end: with the folder /tmp/a, both /tmp/a and /tmp/a/x match, but /tmp/ab does
// not. Paths read from /proc have their links resolved, so the folder must be given in resolved
// form to match them.
bool underFolder(const char *path)
{
    if (s_folder[0] == '\0') {
        return true;
    }
    const size_t length = strlen(s_folder);
    return strncmp(path, s_folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// Gets the path of an open descriptor from its link in /proc. A file that is already unlinked
// still matches, because the kernel adds its " (deleted)" mark at the end of the path.
bool fdUnderFolder(int fd)
{
    struct stat info;
    // Files and folders: the log on a terminal or pipe never counts.
    if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))) {
        return false;
    }
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    // readlink() does not terminate the text, so one byte is held back for the zero written below.
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0) {
        return false;
    }
    path[length] = '\0';
    return underFolder(path);
}

// Resolves a name as the *at() calls do: an absolute one stands alone, a relative one starts at
// the working directory for AT_FDCWD, else at the folder open as dirfd. With dirfd open on /tmp/a,
// "x" becomes /tmp/a/x. A null name or an unreadable base does not match, so the call goes on
// uncounted.
bool pathUnderFolder(int dirfd, const char *name)
{
    if (!name) {
        return false;
    }
    if (name[0] == '/') {
        return underFolder(name);
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base)) {
            return false;
        }
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t length = readlink(link, base, sizeof base - 1);
        if (length < 0) {
            return false;
        }
        base[length] = '\0';
    }
    // Room for both parts: a name cut short could match another folder.
    char path[2 * PATH_MAX + 2];
    snprintf(path, sizeof path, "%s/%s", base, name);
    return underFolder(path);
}

/// Counts the call; true when it is to fail (errno set). Does not return
/// when the fault kills the process.
bool failHere(FaultInjection::Call call, bool matches)
{
    if (!s_active.load() || !matches) {
        return false;
    }
    const int kind = static_cast<int>(call);
    // Counted before the plan is consulted, so the kinds that are not to fail are counted too, and
    // so is everything when nth is 0. The atomic increment gives each call its own number even
    // when threads write at once.
    const int count = ++s_counts[kind];
    const int nth = s_nth.load();
    const int times = s_times.load();
    // The failing calls are nth up to, but not including, nth + times. With nth 3 and times 2,
    // calls 3 and 4 fail and call 5 passes; with times 0 there is no upper end.
    if (kind != s_kind.load() || nth <= 0 || count < nth || (times > 0 && count >= nth + times)) {
        return false;
    }
    ++s_failures;
    const int error = s_error.load();
    if (error == 0) {
        raise(SIGKILL);
    }
    // Set last, after the path lookups that may change errno themselves; the callers return -1
    // right away.
    errno = error;
    return true;
}

void setFolder(const char *folder)
{
    // A null folder, as getenv() gives for an unset variable, is stored as an empty one. strncpy()
    // adds no terminator when the source fills the space, hence the explicit zero.
    strncpy(s_folder, folder ? folder : "", sizeof s_folder - 1);
    s_folder[sizeof s_folder - 1] = '\0';
    // A trailing separator would never match.
    size_t length = strlen(s_folder);
    while (length > 1 && s_folder[length - 1] == '/') {
        s_folder[--length] = '\0';
    }
}

// Shared by arm() and the environment. The gate closes first and opens last, so a call that sees
// it open finds zeroed counts and the complete new plan rather than a mix of two.
void armPlain(int kind, int nth, int error, int times, const char *folder)
{
    s_active = false;
    for (auto &count : s_counts) {
        count = 0;
    }
    s_failures = 0;
    s_kind = kind;
    s_nth = nth;
    s_error = error;
    s_times = times;
    setFolder(folder);
    s_active = true;
}

// A child program is armed through its environment before main().
__attribute__((constructor)) void armFromEnvironment()
{
    // Independent of the fault variable, so a child can have a limit, a fault or both. SIGXFSZ
    // would end the process by default; once ignored, a write past the limit returns EFBIG.
    if (const char *limit = getenv(limitVariable)) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit bytes;
        bytes.rlim_cur = static_cast<rlim_t>(strtoll(limit, nullptr, 10));
        bytes.rlim_max = bytes.rlim_cur;
        setrlimit(RLIMIT_FSIZE, &bytes);
    }
    const char *fault = getenv(faultVariable);
    if (!fault) {
        return;
    }
    int kind = 0;
    int nth = 0;
    int error = 0;
    int times = 1;
    // All four numbers must be present, and the kind must be in range because it indexes s_counts;
    // otherwise the process stays unarmed. For example, "0,3,5,1" makes the third write fail once
    // with errno 5.
    if (sscanf(fault, "%d,%d,%d,%d", &kind, &nth, &error, &times) == 4 && kind >= 0 && kind < callKinds) {
        armPlain(kind, nth, error, times, getenv(folderVariable));
    }
}
}

namespace FaultInjection
{
void arm(const Fault &fault)
{
    // The encoded name is a temporary that lives until the call returns, which is enough because
    // setFolder() copies it.
    armPlain(static_cast<int>(fault.call), fault.nth, fault.error, fault.times, QFile::encodeName(fault.folder).constData());
}

void disarm()
{
    s_active = false;
}

int calls(Call call)
{
    return s_counts[static_cast<int>(call)].load();
}

int failures()
{
    return s_failures.load();
}

Counts countCalls(const QString &folder, const std::function<void()> &operation)
{
    // With nth 0 no call fails, and naming Write does not restrict the count: failHere() counts
    // all three kinds. This replaces any fault armed before, and nothing is armed afterwards.
    arm({Call::Write, 0, 0, 1, folder});
    operation();
    disarm();
    return {calls(Call::Write), calls(Call::Sync), calls(Call::Rename)};
}

// Counts of 4 writes, 2 syncs and 1 rename give 7 faults, in that order, each hitting a single
// call.
QList<Fault> everyCall(const Counts &counts, const QString &folder, bool kill)
{
    QList<Fault> faults;
    for (int n = 1; n <= counts.writes; ++n) {
        faults.append({Call::Write, n, kill ? 0 : ENOSPC, 1, folder});
    }
    for (int n = 1; n <= counts.syncs; ++n) {
        faults.append({Call::Sync, n, kill ? 0 : EIO, 1, folder});
    }
    for (int n = 1; n <= counts.renames; ++n) {
        faults.append({Call::Rename, n, kill ? 0 : EIO, 1, folder});
    }
    return faults;
}

QList<Fault> everyFault(const Counts &counts, const QString &folder)
{
    QList<Fault> faults = everyCall(counts, folder);
    faults.append({Call::Write, 1, ENOSPC, 0, folder});
    // With a single write, a fault starting at the second would never strike.
    if (counts.writes > 1) {
        faults.append({Call::Write, 2, ENOSPC, 0, folder});
    }
    // With 4 writes this fails calls 4 and 5; the fifth exists only if the failed write is tried
    // again.
    faults.append({Call::Write, counts.writes, ENOSPC, 2, folder});
    faults.append({Call::Write, counts.writes, EFBIG, 2, folder});
    return faults;
}

// Looks at the kind and, for syncs, the number only: sync 2 is the one let off, and no rename is
// required to fail the replacement.
bool mustFailReplacement(const Fault &fault)
{
    return fault.call == Call::Write || (fault.call == Call::Sync && fault.nth != 2);
}

// The names are indexed by the enum's order. A full-disk fault reads "write 1 of 4 and later", a
// repeated one "write 4 of 4 and 1 more". The suffix ", file too large" keeps the ENOSPC and EFBIG
// rows of everyFault() apart.
QString describe(const Fault &fault, const Counts &counts)
{
    static const char *const names[] = {"write", "sync", "rename"};
    const int total = fault.call == Call::Write ? counts.writes : fault.call == Call::Sync ? counts.syncs : counts.renames;
    return QStringLiteral("%1 %2 of %3%4%5")
        .arg(QLatin1String(names[static_cast<int>(fault.call)]))
        .arg(fault.nth)
        .arg(total)
        .arg(fault.times == 0      ? QStringLiteral(" and later")
                 : fault.times > 1 ? QStringLiteral(" and %1 more").arg(fault.times - 1)
                                   : QString())
        .arg(fault.error == 0           ? QStringLiteral(", killed")
                 : fault.error == EFBIG ? QStringLiteral(", file too large")
                                        : QString());
}

// Any failure to open gives the null array, not just a missing file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QByteArray content = file.readAll();
    // An empty existing file is not a missing one.
    return content.isNull() ? QByteArray("") : content;
}

// The order of the numbers must stay that of the sscanf() in armFromEnvironment(). A rename fault
// with nth 1, error 5 and times 1 becomes "ZVK_FAULT=2,1,5,1".
QStringList environment(const Fault &fault)
{
    return {
        QStringLiteral("%1=%2,%3,%4,%5").arg(QLatin1String(faultVariable)).arg(static_cast<int>(fault.call)).arg(fault.nth).arg(fault.error).arg(fault.times),
        QLatin1String(folderVariable) + QLatin1Char('=') + fault.folder};
}

QString fileSizeLimit(qint64 bytes)
{
    return QLatin1String(limitVariable) + QLatin1Char('=') + QString::number(bytes);
}
}

// The interposed calls. Their declarations in the C library carry its
// exception specifications, which the definitions repeat.
extern "C" {
// Read by LeakSanitizer, when the program has it. KConfig 5.103 keeps the
// QLockFile of a lock that could not be written in a backend that is never
// unlocked, and these programs make that happen on purpose. Only the
// library can be named: it has no frame pointers, so a report shows no
// frame of it past the allocation.
__attribute__((visibility("default"))) const char *__lsan_default_suppressions()
{
    return "leak:libKF5ConfigCore.so\n";
}

__attribute__((visibility("default"))) ssize_t write(int fd, const void *buffer, size_t size)
{
    // Looked up once, on the first call, instead of in a global that might not be initialized yet
    // when an early write arrives.
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (s_active.load() && failHere(FaultInjection::Call::Write, fdUnderFolder(fd))) {
        return -1;
    }
    return real(fd, buffer, size);
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    if (s_active.load() && failHere(FaultInjection::Call::Sync, fdUnderFolder(fd))) {
        return -1;
    }
    return real(fd);
}

// Shares one count with fsync(): an fsync() followed by an fdatasync() are syncs 1 and 2.
__attribute__((visibility("default"))) int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    if (s_active.load() && failHere(FaultInjection::Call::Sync, fdUnderFolder(fd))) {
        return -1;
    }
    return real(fd);
}

__attribute__((visibility("default"))) int rename(const char *from, const char *to) __THROW
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    // Only the new name decides, so moving a file out of the folder is not counted.
    if (s_active.load() && failHere(FaultInjection::Call::Rename, pathUnderFolder(AT_FDCWD, to))) {
        return -1;
    }
    return real(from, to);
}

__attribute__((visibility("default"))) int renameat(int fromDir, const char *from, int toDir, const char *to) __THROW
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    // A relative new name belongs to toDir, which need not be the working directory.
    if (s_active.load() && failHere(FaultInjection::Call::Rename, pathUnderFolder(toDir, to))) {
        return -1;
    }
    return real(fromDir, from, toDir, to);
}

__attribute__((visibility("default"))) int linkat(int fromDir, const char *from, int toDir, const char *to, int flags) __THROW
{
    // How an unnamed temporary file (O_TMPFILE) becomes a new file.
    static const auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    if (s_active.load() && failHere(FaultInjection::Call::Rename, pathUnderFolder(toDir, to))) {
        return -1;
    }
    return real(fromDir, from, toDir, to, flags);
}

__attribute__((visibility("default"))) int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags) __THROW
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if (s_active.load() && failHere(FaultInjection::Call::Rename, pathUnderFolder(toDir, to))) {
        return -1;
    }
    return real(fromDir, from, toDir, to, flags);
}
}
