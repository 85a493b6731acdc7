/*
 * Writes paired ENTER and LEAVE lines to standard error as tracer objects are made and destroyed.
 * Both constructors raise the shared depth by two and the destructor lowers it by two, so the two
 * lines of one object stand at the same indent. The switch gates output alone: the depth moves
 * while tracing is off too, which keeps the indent right when tracing is switched on inside nested
 * calls.
 */
#include "corvanitracer.h"

#include <QRegularExpression>

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string>

class CorvaniTracerPrivate
{
public:
    QString m_className;
    QString m_memberName;
};

namespace
{
int s_indentLevel = 0;
int s_onOff = 0;

void writeLine(const char *what, const QString &className, const QString &memberName)
{
    // A negative depth converted to size_t would ask for a huge string, hence the lower limit of
    // zero.
    std::cerr << std::string(static_cast<size_t>(qMax(s_indentLevel, 0)), ' ') << what << className.toLocal8Bit().constData()
              << "::" << memberName.toLocal8Bit().constData() << std::endl;
}
}

CorvaniTracer::CorvaniTracer(const char *prettyFunction)
    : d_ptr(new CorvaniTracerPrivate)
{
    Q_D(CorvaniTracer);
    // The signature is parsed only while tracing is on, which spares the regular expression
    // otherwise; a tracer made while it is off keeps both names empty.
    if (s_onOff) {
        // The first group is greedy and so takes all up to the last "::": "void A::B::c(int)"
        // gives "void A::B" and "c(int)".
        static const QRegularExpression split(QStringLiteral("(.*)::(.*)"));
        const QString signature = QString::fromLatin1(prettyFunction);
        const QRegularExpressionMatch match = split.match(signature);
        if (match.hasMatch()) {
            d->m_className = match.captured(1);
            d->m_memberName = match.captured(2);
        } else {
            d->m_className = signature;
        }
        writeLine("ENTER: ", d->m_className, d->m_memberName);
    }
    s_indentLevel += 2;
}

CorvaniTracer::CorvaniTracer(const QString &className, const QString &memberName)
    : d_ptr(new CorvaniTracerPrivate)
{
    Q_D(CorvaniTracer);
    d->m_className = className;
    d->m_memberName = memberName;
    if (s_onOff) {
        writeLine("ENTER: ", d->m_className, d->m_memberName);
    }
    s_indentLevel += 2;
}

CorvaniTracer::~CorvaniTracer()
{
    Q_D(CorvaniTracer);
    // Lowered before writing, to return to the depth at which ENTER was written.
    s_indentLevel -= 2;
    if (s_onOff) {
        writeLine("LEAVE: ", d->m_className, d->m_memberName);
    }
    delete d_ptr;
}

void CorvaniTracer::printf(const char *format, ...) const
{
    if (!s_onOff) {
        return;
    }
    // The indent goes through std::cerr and the text through stderr; the flush puts the indent out
    // first.
    std::cerr << std::string(static_cast<size_t>(qMax(s_indentLevel, 0)), ' ') << std::flush;
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    std::cerr << std::endl;
}

void CorvaniTracer::onOff(int onOff)
{
    s_onOff = onOff;
}

void CorvaniTracer::on()
{
    s_onOff = 1;
}

void CorvaniTracer::off()
{
    s_onOff = 0;
}
