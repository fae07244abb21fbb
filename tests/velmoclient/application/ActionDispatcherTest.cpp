#include <velmoclient/ActionDispatcher.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace velmoclient;

namespace {

struct Ping {};
struct Pong {};
struct Unhandled {};

struct Log {
    QStringList calls;
};

class PingHandler : public ActionHandler<Ping> {
public:
    PingHandler(Log& log, QString name) : log(log), name(std::move(name)) {}
    void process(const Ping&) const override { log.calls << name + ":ping"; }
    Log& log;
    QString name;
};

class BothHandler : public ActionHandler<Ping>, public ActionHandler<Pong> {
public:
    explicit BothHandler(Log& log) : log(log) {}
    void process(const Ping&) const override { log.calls << "both:ping"; }
    void process(const Pong&) const override { log.calls << "both:pong"; }
    Log& log;
};

} // namespace

TEST(ActionDispatcher, DeliversInRegistrationOrderPerType)
{
    Log log;
    ActionDispatcher dispatcher;
    PingHandler first(log, "first");
    BothHandler both(log);
    PingHandler last(log, "last");
    dispatcher.registerHandler(&first);
    dispatcher.registerHandler(&both);
    dispatcher.registerHandler(&last);
    dispatcher.dispatch(Ping{});
    dispatcher.dispatch(Pong{});
    dispatcher.dispatch(Ping{});  // from the cache, same order
    dispatcher.dispatch(Unhandled{});
    EXPECT_EQ((QStringList{"first:ping", "both:ping", "last:ping", "both:pong", "first:ping", "both:ping",
                           "last:ping"}),
              log.calls);
}

TEST(ActionDispatcher, LateAndRepeatedRegistrations)
{
    Log log;
    ActionDispatcher dispatcher;
    PingHandler a(log, "a");
    PingHandler b(log, "b");
    dispatcher.registerHandler(&a);
    dispatcher.dispatch(Ping{});
    dispatcher.registerHandler(&b);
    dispatcher.registerHandler(&a);  // twice: called twice
    dispatcher.dispatch(Ping{});
    EXPECT_EQ((QStringList{"a:ping", "a:ping", "b:ping", "a:ping"}), log.calls);
    EXPECT_THROW(dispatcher.registerHandler(nullptr), std::bad_alloc);
    log.calls.clear();
    dispatcher.dispatch(Ping{});
    EXPECT_EQ(3, log.calls.size());
}

TEST(ActionDispatcher, NestedDispatchAndRegistrationDuringDispatch)
{
    Log log;
    ActionDispatcher dispatcher;
    BothHandler both(log);
    PingHandler late(log, "late");

    class Forwarder : public ActionHandler<Pong> {
    public:
        Forwarder(ActionDispatcher& d, Log& log, PingHandler& late) : d(d), log(log), late(late) {}
        void process(const Pong&) const override
        {
            log.calls << "forwarder:pong";
            d.dispatch(Ping{});
            if (!registered) {
                registered = true;
                d.registerHandler(&late);  // safe: the running dispatch goes on
            }
        }
        ActionDispatcher& d;
        Log& log;
        PingHandler& late;
        mutable bool registered = false;
    } forwarder(dispatcher, log, late);

    dispatcher.registerHandler(&forwarder);
    dispatcher.registerHandler(&both);
    for (int round = 0; round < 2; ++round)
        dispatcher.dispatch(Pong{});
    EXPECT_EQ((QStringList{"forwarder:pong", "both:ping", "both:pong", "forwarder:pong", "both:ping",
                           "late:ping", "both:pong"}),
              log.calls);
}

TEST(ActionDispatcher, HandlerExceptionReachesCallerAndSkipsTheRest)
{
    Log log;
    ActionDispatcher dispatcher;
    class Thrower : public ActionHandler<Ping> {
    public:
        void process(const Ping&) const override { throw std::runtime_error("boom"); }
    } thrower;
    PingHandler before(log, "before");
    PingHandler after(log, "after");
    dispatcher.registerHandler(&before);
    dispatcher.registerHandler(&thrower);
    dispatcher.registerHandler(&after);
    EXPECT_THROW(dispatcher.dispatch(Ping{}), std::runtime_error);
    EXPECT_THROW(dispatcher.dispatch(Ping{}), std::runtime_error);
    EXPECT_EQ((QStringList{"before:ping", "before:ping"}), log.calls);
}
