/*
    Payee identifiers as data files embed them. The input is an XML document
    whose root stands for the record that holds the identifiers. Loaded,
    saved and loaded again, the list must come back equal and save to the
    same text; each payload must equal its clone and read back from what it
    wrote, and every kind must read the root itself without harm.
*/

#include "corvanipayeeidentifiercontainer.h"

#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifier.h"
#include "payeeidentifierunavailable.h"

#include "fuzzcheck.h"

#include <QDomDocument>
#include <QDomElement>

#include <cstdint>
#include <memory>

namespace
{
// The list saved under a fresh root, as text.
QString saved(const CorvaniPayeeIdentifierContainer &list)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("PAYEE"));
    document.appendChild(root);
    list.writeXML(document, root);
    return document.toString(-1);
}

CorvaniPayeeIdentifierContainer loaded(const QString &text)
{
    QDomDocument document;
    CorvaniPayeeIdentifierContainer list;
    if (document.setContent(text)) {
        list.loadXML(document.documentElement());
    }
    return list;
}

// The handle written under a fresh root, as a storage back end writes it.
QDomElement written(QDomDocument &document, const payeeIdentifier &ident)
{
    QDomElement root = document.createElement(QStringLiteral("PAYEE"));
    document.appendChild(root);
    ident.writeXML(document, root, QStringLiteral("payeeIdentifier"));
    return root.firstChildElement();
}

void checkPayload(const payeeIdentifier &ident)
{
    const payeeIdentifierData *payload = ident.data();
    const std::unique_ptr<payeeIdentifierData> clone(payload->clone());
    FUZZ_CHECK(*clone == *payload && !(*clone != *payload), ident.iid());
    FUZZ_CHECK(payeeIdentifier(ident) == ident, ident.iid());
    payload->isValid();

    // Read back by its own kind from what it wrote, it writes the same again.
    QDomDocument document;
    const QDomElement element = written(document, ident);
    const payeeIdentifier reread(ident.id(), payload->createFromXml(element));
    FUZZ_CHECK(reread.iid() == ident.iid(), document.toString(-1));
    if (ident.iid() != payeeIdentifiers::payeeIdentifierUnavailable::staticPayeeIdentifierIid()) {
        // A kept element compares as the node it is, not by content.
        FUZZ_CHECK(reread == ident, document.toString(-1));
    }
    QDomDocument again;
    written(again, reread);
    FUZZ_CHECK(again.toString(-1) == document.toString(-1), document.toString(-1) + QLatin1Char('\n') + again.toString(-1));
}

void readWithEveryKind(const QDomElement &element)
{
    const payeeIdentifiers::ibanBic iban;
    const payeeIdentifiers::nationalAccount national;
    const payeeIdentifiers::payeeIdentifierUnavailable unavailable;
    for (const payeeIdentifierData *kind : std::initializer_list<const payeeIdentifierData *>{&iban, &national, &unavailable}) {
        const std::unique_ptr<payeeIdentifierData> payload(kind->createFromXml(element));
        if (payload) {
            FUZZ_CHECK(payload->iid() == kind->iid(), payload->iid());
            checkPayload(payeeIdentifier(1, payload->clone()));
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDomDocument document;
    if (!document.setContent(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)))) {
        return 0;
    }
    const QDomElement root = document.documentElement();
    readWithEveryKind(root);

    CorvaniPayeeIdentifierContainer list;
    list.loadXML(root);
    for (const payeeIdentifier &ident : list.payeeIdentifiers()) {
        checkPayload(ident);
    }

    const QString once = saved(list);
    const CorvaniPayeeIdentifierContainer again = loaded(once);
    FUZZ_CHECK(again.payeeIdentifierCount() == list.payeeIdentifierCount(),
               QStringLiteral("%1 identifiers, %2 after a save\n%3").arg(list.payeeIdentifierCount()).arg(again.payeeIdentifierCount()).arg(once));
    for (unsigned int i = 0; i < list.payeeIdentifierCount(); ++i) {
        if (list.payeeIdentifier(i).iid() != payeeIdentifiers::payeeIdentifierUnavailable::staticPayeeIdentifierIid()) {
            // A kept element compares as the node it is, not by content.
            FUZZ_CHECK(again.payeeIdentifier(i) == list.payeeIdentifier(i), QStringLiteral("identifier %1 after a save\n%2").arg(i).arg(once));
        }
    }
    const QString twice = saved(again);
    FUZZ_CHECK(twice == once, QStringLiteral("saved:\n%1\nsaved again:\n%2").arg(once, twice));
    return 0;
}
