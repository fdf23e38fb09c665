/*
 * Checks how an event keeps its handlers and what a raise does while that list changes under it.
 * Handlers append a short tag to one shared vector, and the tests compare it with the expected run
 * of calls, so both the order and the number of calls are checked. The first tests fix what makes
 * two delegates equal, since removal finds an entry by that equality. The middle ones change or
 * destroy the event from inside a raise, and the last ones cover connections, which tie an entry
 * to an object's lifetime, and handlers that throw.
 */
#include "engine/core/Event.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Connection;
using engine::Delegate;
using engine::Event;
using testing_support::LogCapture;

// Shared by the handlers below and outliving a single test, so the fixture empties it before each
// one. Tests that raise more than once clear it in between to see the later raise alone.
std::vector<std::string> calls;

struct Probe {
    std::string name;
    void OnA() { calls.push_back(name + ".A"); }
    void OnB() { calls.push_back(name + ".B"); }
    void OnConst() const { calls.push_back(name + ".C"); }
    void OnValue(int v) { calls.push_back(name + ":" + std::to_string(v)); }
};

void FreeHandler() { calls.push_back("free"); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(EventTest, DelegateIdentityIsTargetAndMethod)
{
    Probe a{"a"}, b{"b"};
    using D = Delegate<void()>;
    // Two separate Bind calls must compare equal, because callers hand Remove a target and method
    // again and keep no delegate from the Add.
    EXPECT_EQ(D::Bind(&a, &Probe::OnA), D::Bind(&a, &Probe::OnA));
    EXPECT_FALSE(D::Bind(&a, &Probe::OnA) == D::Bind(&a, &Probe::OnB));
    EXPECT_FALSE(D::Bind(&a, &Probe::OnA) == D::Bind(&b, &Probe::OnA));
    // Whether the target came in as a const or a non-const pointer must not matter, or a handler
    // added one way could not be removed the other way.
    EXPECT_EQ(D::Bind(&a, &Probe::OnConst), D::Bind(static_cast<const Probe*>(&a), &Probe::OnConst));
    EXPECT_EQ(D::Bind(&FreeHandler), D::Bind(&FreeHandler));
    EXPECT_FALSE(D::Bind(&FreeHandler) == D());
    EXPECT_FALSE(static_cast<bool>(D()));
}

struct Base {
    virtual ~Base() = default;
    virtual void Hit() { calls.push_back("base"); }
};
// Comes first among the bases of Derived and has a virtual table and data of its own, so on the
// usual layouts the Base part of a Derived lies at a different address from the Derived itself.
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
struct Derived : Other, Base {
    void Hit() override { calls.push_back("derived"); }
};

TEST_F(EventTest, BaseMethodsBoundThroughADerivedObjectShareOneIdentity)
{
    Derived d;
    Event<> event;
    event.Add(&d, &Base::Hit);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"derived"})); // virtual dispatch kept
    // Add was given a Derived pointer and Remove a Base pointer, which as raw addresses usually
    // differ. They match only if binding converts the target to the class that declares the method
    // before storing it.
    EXPECT_TRUE(event.Remove(static_cast<Base*>(&d), &Base::Hit));
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(EventTest, RaisesInOrderWithDefaultFirst)
{
    Probe a{"a"}, b{"b"};
    // The handler given to the constructor is an ordinary entry at the head of the list: it runs
    // before the added ones and is counted, so three adds give a count of 4.
    Event<> event{Event<>::Handler::Bind(&FreeHandler)};
    event.Add(&a, &Probe::OnA);
    event.Add(&b, &Probe::OnB);
    event.Add(&a, &Probe::OnConst);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"free", "a.A", "b.B", "a.C"}));
    EXPECT_EQ(event.Count(), 4u);
}

TEST_F(EventTest, ArgumentsReachEveryHandler)
{
    Probe a{"a"}, b{"b"};
    Event<int> event;
    event.Add(&a, &Probe::OnValue);
    event.Add(&b, &Probe::OnValue);
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST_F(EventTest, RemoveTakesOutTheLastEqualEntry)
{
    Probe a{"a"}, b{"b"};
    Event<> event;
    event.Add(&a, &Probe::OnA);
    event.Add(&b, &Probe::OnB);
    event.Add(&a, &Probe::OnA);
    event.Add(&b, &Probe::OnA);

    // The list is a.A, b.B, a.A, b.A and the third entry goes, leaving a.A, b.B, b.A. Taking the
    // first match instead would leave b.B, a.A, b.A, which the comparison below would catch.
    EXPECT_TRUE(event.Remove(&a, &Probe::OnA));
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A", "b.B", "b.A"}));

    calls.clear();
    EXPECT_FALSE(event.Remove(&a, &Probe::OnB)); // never added: nothing happens
    // Takes the one a.A still listed, so the same call right after it finds nothing and returns
    // false.
    EXPECT_TRUE(event.Remove(&a, &Probe::OnA));
    EXPECT_FALSE(event.Remove(&a, &Probe::OnA));
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.B", "b.A"}));
}

TEST_F(EventTest, AddedTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    Probe a{"a"};
    Event<> event;
    event.Add(&a, &Probe::OnA);
    event.Add(&a, &Probe::OnA);
    event.Raise();
    EXPECT_EQ(calls.size(), 2u);
    calls.clear();
    event.Remove(&a, &Probe::OnA);
    event.Raise();
    EXPECT_EQ(calls.size(), 1u);
}

// A subscriber that changes the list from inside a raise.
struct Meddler {
    // Not owned, and used only by the actions that reach the event through it. The Meddler must
    // stay at its address while subscribed, since the list refers to it by pointer.
    Event<>* event = nullptr;
    std::string name;
    std::function<void(Meddler&)> action;
    void Handle()
    {
        // Recorded before the action runs, so the call shows in the log even when the action
        // removes this handler or destroys the event.
        calls.push_back(name);
        if (action)
            action(*this);
    }
};

TEST_F(EventTest, HandlerRemovingItselfDuringARaiseIsSafe)
{
    Event<> event;
    Probe p{"p"};
    Meddler self{&event, "self", [](Meddler& m) { m.event->Remove(&m, &Meddler::Handle); }};
    event.Add(&self, &Meddler::Handle);
    event.Add(&p, &Probe::OnA);
    event.Raise();
    // Seeing p.A in this same raise shows that removing the running entry does not make the walk
    // skip its neighbour, as closing the gap at once under a plain index would.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "p.A"}));
    EXPECT_EQ(event.Count(), 1u);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.A"}));
}

TEST_F(EventTest, HandlerRemovingOthersDuringARaise)
{
    Event<> event;
    Probe earlier{"earlier"}, later{"later"};
    // Removes one entry on each side of the running one. The earlier one has already had its turn,
    // so its call stays in the first log and is missing only from the second raise.
    Meddler m{&event, "m", [&](Meddler& self) {
                  self.event->Remove(&later, &Probe::OnA);
                  self.event->Remove(&earlier, &Probe::OnA);
              }};
    event.Add(&earlier, &Probe::OnA);
    event.Add(&m, &Meddler::Handle);
    event.Add(&later, &Probe::OnA);
    event.Raise();
    // The later entry is gone before its turn, so it is not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"earlier.A", "m"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"m"}));
}

TEST_F(EventTest, HandlerDestroyingAnotherSubscriberDuringARaise)
{
    struct Subscriber {
        std::string name;
        // Destroying the Subscriber destroys this member too, and that takes the handler off the
        // event. No separate Remove call is needed.
        Connection connection;
        void Handle() { calls.push_back(name); }
    };
    Event<> event;
    auto victim = std::make_unique<Subscriber>();
    victim->name = "victim";
    Meddler killer{&event, "killer", [&](Meddler&) { victim.reset(); }};
    event.Add(&killer, &Meddler::Handle);
    // Connected after the killer, so the victim is still waiting for its turn when it is
    // destroyed. A raise that went on with the old entry would call into freed memory.
    victim->connection = event.Connect(victim.get(), &Subscriber::Handle);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, HandlerAddedDuringARaiseRunsFromTheNextRaise)
{
    Event<> event;
    Probe late{"late"};
    bool added = false;
    Meddler m{&event, "m", [&](Meddler& self) {
                  // The guard lets only the first raise add the handler; without it the second
                  // raise would append another entry for the same probe.
                  if (!added)
                      self.event->Add(&late, &Probe::OnA);
                  added = true;
              }};
    event.Add(&m, &Meddler::Handle);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"m"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"m", "late.A"}));
}

TEST_F(EventTest, NestedRaiseAndRemovalKeepTheListWhole)
{
    Event<> event;
    Probe tail{"tail"};
    int depth = 0;
    Meddler m{&event, "m", [&](Meddler& self) {
                  // Only the outermost call acts. It raises again, which logs m and tail.A with
                  // depth already at 1, then removes itself while the outer raise is still under
                  // way. The outer raise then reaches the tail, giving m, m, tail.A, tail.A.
                  if (depth++ == 0) {
                      self.event->Raise();
                      self.event->Remove(&self, &Meddler::Handle);
                  }
              }};
    event.Add(&m, &Meddler::Handle);
    event.Add(&tail, &Probe::OnA);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"m", "m", "tail.A", "tail.A"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, EventDestroyedByItsOwnHandler)
{
    auto event = std::make_unique<Event<>>();
    Probe after{"after"};
    // The event dies while its own Raise is on the stack. That after.A still runs means the walk
    // works on state that outlives the Event object. The raw pointer held by m dangles from here
    // on, and this action does not touch it.
    Meddler m{event.get(), "m", [&](Meddler&) { event.reset(); }};
    event->Add(&m, &Meddler::Handle);
    event->Add(&after, &Probe::OnA);
    event->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"m", "after.A"}));
}

TEST_F(EventTest, ConnectionRemovesItsHandler)
{
    Probe a{"a"};
    Event<> event;
    {
        Connection c = event.Connect(&a, &Probe::OnA);
        EXPECT_TRUE(c.IsConnected());
        // The tie passes to the new object, so when the scope ends only that one removes the
        // handler and the emptied one does nothing.
        Connection moved = std::move(c);
        EXPECT_FALSE(c.IsConnected()); // NOLINT: checking the moved-from state
        event.Raise();
    }
    EXPECT_TRUE(event.IsEmpty());
    EXPECT_EQ(calls.size(), 1u);

    Connection kept = event.Connect(&a, &Probe::OnA);
    // Gives up the tie without removing the handler: neither the move nor the destruction that
    // follows takes the entry off, so the count stays 1.
    kept.Release();
    { Connection gone = std::move(kept); }
    EXPECT_EQ(event.Count(), 1u);

    Connection explicitOne = event.Connect(&a, &Probe::OnB);
    explicitOne.Disconnect();
    // A second call finds nothing left to do. The count of 1 is the handler released above, which
    // must not be removed by mistake.
    explicitOne.Disconnect();
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, ConnectionOutlivingItsEventIsHarmless)
{
    Probe a{"a"};
    // Declared outside the inner scope so that the event goes first. Both the explicit Disconnect
    // and the later destructor then have to cope with an event that no longer exists.
    Connection c;
    {
        Event<> event;
        c = event.Connect(&a, &Probe::OnA);
    }
    c.Disconnect();
    SUCCEED();
}

TEST_F(EventTest, ThrowingHandlerIsLoggedAndTheRaiseGoesOn)
{
    struct Thrower {
        void Handle() { throw std::runtime_error("boom"); }
    } thrower;
    Probe after{"after"};
    Event<> event;
    event.Add(&thrower, &Thrower::Handle);
    event.Add(&after, &Probe::OnA);
    // Must exist before the raise, as the error is logged while the raise runs.
    LogCapture log;
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"after.A"}));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[Event] [Raise] a handler threw: boom"));
}

} // namespace
