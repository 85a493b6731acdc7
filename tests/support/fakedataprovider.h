/*
    A data provider for tests: registers itself in pPlugins.dataProviders
    under a name ("ibanbicdata" unless told otherwise) while it lives, answers
    from a table that the test fills and records every request in order.

    Header only, so that the test-support library does not link the plug-in
    library; a test that includes it links libzvk_plugin (directly or through
    the core).
*/

#ifndef ZVK_TESTSUPPORT_FAKEDATAPROVIDER_H
#define ZVK_TESTSUPPORT_FAKEDATAPROVIDER_H

#include "dataproviderplugin.h"
#include "ibanbicdatatype.h"
#include "pluginregistry.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class FakeDataProvider : public ZorvekPlugin::DataProviderPlugin
{
public:
    struct Request {
        QString id;
        uint type;
        bool operator==(const Request &other) const
        {
            return id == other.id && type == other.type;
        }
    };

    /// Registers under the name; an entry it displaces comes back when this
    /// provider is destroyed.
    explicit FakeDataProvider(const QString &name = QStringLiteral("ibanbicdata"))
        : m_name(name)
    {
        const auto it = pPlugins.dataProviders.constFind(m_name);
        if (it != pPlugins.dataProviders.constEnd()) {
            m_displaced = it.value();
            m_hadEntry = true;
        }
        pPlugins.dataProviders.insert(m_name, this);
    }

    ~FakeDataProvider() override
    {
        const auto it = pPlugins.dataProviders.find(m_name);
        if (it == pPlugins.dataProviders.end() || it.value() != this) {
            return; // the test replaced or removed the entry itself
        }
        if (m_hadEntry) {
            it.value() = m_displaced;
        } else {
            pPlugins.dataProviders.erase(it);
        }
    }

    FakeDataProvider(const FakeDataProvider &) = delete;
    FakeDataProvider &operator=(const FakeDataProvider &) = delete;

    /// The answer to requests of the type about exactly this id.
    void setAnswer(uint type, const QString &id, const QVariant &answer)
    {
        m_answers.insert(qMakePair(type, id), answer);
    }
    void setAnswer(IbanBicDataType type, const QString &id, const QVariant &answer)
    {
        setAnswer(static_cast<uint>(type), id, answer);
    }

    /// The answer to requests of the type about ids without an answer of
    /// their own. Without either, the answer is an invalid variant.
    void setFallback(uint type, const QVariant &answer)
    {
        m_fallbacks.insert(type, answer);
    }
    void setFallback(IbanBicDataType type, const QVariant &answer)
    {
        setFallback(static_cast<uint>(type), answer);
    }

    QVariant provideData(const QString &id, uint type) override
    {
        m_requests.append(Request{id, type});
        const auto answer = m_answers.constFind(qMakePair(type, id));
        if (answer != m_answers.constEnd()) {
            return answer.value();
        }
        return m_fallbacks.value(type);
    }

    QVector<Request> requests() const
    {
        return m_requests;
    }
    void clearRequests()
    {
        m_requests.clear();
    }
    QString name() const
    {
        return m_name;
    }

private:
    QString m_name;
    ZorvekPlugin::DataProviderPlugin *m_displaced = nullptr;
    bool m_hadEntry = false;
    QHash<QPair<uint, QString>, QVariant> m_answers;
    QHash<uint, QVariant> m_fallbacks;
    QVector<Request> m_requests;
};

#endif
