#include <velmoclient/ThrottledEventSource.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace velmoclient;

namespace {

class CountingSource : public EventSource {
public:
    int starts = 0;
    int stops = 0;

protected:
    void doStart() override { ++starts; }
    void doStop() override { ++stops; }
};

// Produces events per key and queues their delivery, as a concrete source would.
class TestThrottledSource : public ThrottledEventSource {
public:
    void produce(const QString& key)
    {
        QSharedPointer<EventWrapper> event = QSharedPointer<EventWrapper>::create(++lastSequence);
        storeEvent(key, event);
        QMetaObject::invokeMethod(this, "onEventStored", Qt::QueuedConnection, Q_ARG(QString, key),
                                  Q_ARG(int, lastSequence));
    }
    void deliver(const QString& key, int sequenceId) { onEventStored(key, sequenceId); }

    QList<QPair<QString, int>> processed;
    int lastSequence = 0;

protected:
    void processEvent(const QString& key, QSharedPointer<EventWrapper>& event) override
    {
        processed.append({key, event->getSequenceId()});
    }
};

} // namespace

TEST(EventSource, StartAndStopCallTheHooks)
{
    CountingSource source;
    source.start();
    source.stop();
    EXPECT_EQ(1, source.starts);
    EXPECT_EQ(1, source.stops);
    EventSource plain;
    plain.start();
    plain.stop();
}

TEST(ThrottledEventSource, StoreSwapsAndRetrieveMatchesSequence)
{
    TestThrottledSource source;
    auto first = QSharedPointer<EventWrapper>::create(1);
    source.storeEvent("k", first);
    EXPECT_TRUE(first.isNull());
    auto second = QSharedPointer<EventWrapper>::create(2);
    source.storeEvent("k", second);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(1, second->getSequenceId());

    EXPECT_TRUE(source.retrieveEvent("other", 2).isNull());
    EXPECT_TRUE(source.retrieveEvent("k", 1).isNull());  // replaced: stays stored
    source.deliver("k", 1);
    EXPECT_TRUE(source.processed.isEmpty());
    source.deliver("k", 2);
    source.deliver("k", 2);
    EXPECT_EQ((QList<QPair<QString, int>>{{"k", 2}}), source.processed);
}

TEST(ThrottledEventSource, BurstIsHandledOnceWithNewestPerKey)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    TestThrottledSource source;
    for (int i = 0; i < 5; ++i)
        source.produce("a");
    source.produce("b");
    source.produce("a");
    QCoreApplication::processEvents();
    EXPECT_EQ((QList<QPair<QString, int>>{{"b", 6}, {"a", 7}}), source.processed);
}

TEST(ThrottledEventSource, StoringFromManyThreads)
{
    TestThrottledSource source;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&source, t] {
            for (int i = 0; i < 1000; ++i) {
                auto event = QSharedPointer<EventWrapper>::create(t * 1000 + i);
                source.storeEvent(QString::number(i % 10), event);
            }
        });
    for (auto& thread : threads)
        thread.join();
    int remaining = 0;
    for (int key = 0; key < 10; ++key)
        for (int id = 0; id < 4000; ++id)
            remaining += !source.retrieveEvent(QString::number(key), id).isNull();
    EXPECT_EQ(10, remaining);
}
