/*
 * Tests for Proxy, Sealed, Grouping and Cache, run over counting sources whose `trackers` and
 * `reads` fields show how often a wrapper opened or read what it wraps. PlainProxy gives a bare
 * Proxy to test, and read collects one pass through iterate. Proxy tests set an inner sequence
 * with set_inner and check forwarding, change notification, the operators built over the inner
 * sequence, and what is logged when there is none. LogCapture collects the critical lines that
 * failed preconditions log, so tests can compare them as text.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "LogCapture.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

// Adds nothing but its type registration, so every check sees Proxy<T>'s own behaviour; the
// registered name is what the info check further down expects for the middle level.
template <class T> class PlainProxy : public Proxy<T> {
public:
    QUORVALE_TYPE("PlainProxy", Proxy<T>)
};

// Collects one pass through iterate, the push-style path, instead of pulling through a tracker.
template <class T> std::vector<T> read(Enumerable<T>& sequence)
{
    std::vector<T> items;
    sequence.iterate([&](const T& item) { items.push_back(item); });
    return items;
}

} // namespace

TEST(Proxy, ForwardsToItsInnerSequence)
{
    auto inner = counting<int>({1, 2, 3}, true);
    auto proxy = std::make_shared<PlainProxy<int>>();
    proxy->set_inner(inner);
    EXPECT_EQ(read<int>(*proxy), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(proxy->peek_count(), 3u);
    EXPECT_EQ(proxy->count(), 3u);
    EXPECT_TRUE(proxy->any([](int x) { return x == 2; }));
    EXPECT_EQ(proxy->get_element_type().name(), "gint");
    // as_enumerable gives back the proxy object itself.
    EXPECT_EQ(proxy->as_enumerable().get(), static_cast<Enumerable<int>*>(proxy.get()));
    // operator_input gives the inner sequence, not the proxy; operators are built over that.
    EXPECT_EQ(proxy->operator_input().get(), static_cast<Enumerable<int>*>(inner.get()));
    EXPECT_TRUE(proxy->equals(proxy));
    // A separate sequence holding the same three elements also compares equal to the proxy.
    EXPECT_TRUE(proxy->equals(counting<int>({1, 2, 3})));
}

// An operator result stays bound to the inner sequence that was set when the operator was called,
// and later set_inner calls or dropping the proxy do not change it.
TEST(Proxy, ResultsKeepTheInnerSequenceTheyWereBuiltOver)
{
    auto first = counting<int>({1, 2, 3});
    auto proxy = std::make_shared<PlainProxy<int>>();
    proxy->set_inner(first);
    auto odd = [](int x) { return x % 2 == 1; };
    auto before = proxy->where(odd);
    // The filter's direct source is the CountingSource, not the proxy, so the proxy is skipped
    // when the filter is built.
    EXPECT_EQ(before->get_info()->get_sources()->first()->get_enumerable_type().name(), "CountingSource");

    proxy->set_inner(counting<int>({5, 6, 7, 9}));
    auto after = proxy->where(odd);
    // Both results still read after the proxy is gone, so each holds its own reference to its
    // inner sequence.
    proxy.reset();
    EXPECT_EQ(read<int>(*before), (std::vector<int>{1, 3}));
    EXPECT_EQ(read<int>(*after), (std::vector<int>{5, 7, 9}));
    // Only the read of before touched first, and it opened exactly one tracker on it.
    EXPECT_EQ(first->trackers, 1);
}

// notify_inner fires on a real change only: setting the same pointer twice gives one notification.
TEST(Proxy, NotifiesOnlyWhenTheInnerSequenceChanges)
{
    auto proxy = std::make_shared<PlainProxy<int>>();
    int notifications = 0;
    auto connection = proxy->notify_inner.connect([&] { ++notifications; });
    auto first = counting<int>({1});
    proxy->set_inner(first);
    proxy->set_inner(first);
    EXPECT_EQ(notifications, 1);
    // Two owners of first: this test and the proxy.
    EXPECT_EQ(first.use_count(), 2);
    proxy->set_inner(counting<int>({2}));
    EXPECT_EQ(notifications, 2);
    // Replacing the inner sequence released the proxy's reference, so only the test's own remains.
    EXPECT_EQ(first.use_count(), 1);
    // After disconnecting, the change to nullptr is not counted.
    connection.disconnect();
    proxy->set_inner(nullptr);
    EXPECT_EQ(notifications, 2);
}

TEST(Proxy, WithoutAnInnerSequenceLogsAndYieldsNothing)
{
    QuorvaleTests::LogCapture log;
    auto proxy = std::make_shared<PlainProxy<int>>();
    EXPECT_EQ(read<int>(*proxy), std::vector<int>{});
    EXPECT_EQ(proxy->get_info(), nullptr);
    // At least two lines: iterate's and get_info's. Only the first and last are compared, so lines
    // logged between them are not checked.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "Quorvale::Enumerable::iterate: assertion 'self != NULL' failed");
    EXPECT_EQ(log.lines.back(), "Quorvale::EnumerableInfo::new_infer_single: assertion 'source != NULL' failed");
}

// Each operator, given no inner sequence, returns null and logs exactly one critical line. That
// line names the first creator to reject the missing input: pad_start's comes from Reverse::create
// and select_many's from Transform::create.
TEST(Proxy, WithoutAnInnerSequenceBuildsNoResult)
{
    auto proxy = std::make_shared<PlainProxy<int>>();
    auto odd = [](const int& x) { return x % 2 == 1; };
    struct Case {
        const char* name;
        std::function<bool()> gives_nothing;
        std::string critical;
    };
    const Case cases[] = {
        {"where", [&] { return !proxy->where(odd); }, "Quorvale::Modifiers::Filter::create: assertion 'input != NULL' failed"},
        {"take", [&] { return !proxy->take(1); }, "Quorvale::Modifiers::Take::create: assertion 'input != NULL' failed"},
        {"select_many",
         [&] { return !proxy->select_many([](const int& x) { return iterate_these(x); }); },
         "Quorvale::Modifiers::Transform::create: assertion 'input != NULL' failed"},
        {"pad_start", [&] { return !proxy->pad_start(3, 0); },
         "Quorvale::Modifiers::Reverse::create: assertion 'input != NULL' failed"},
        {"seal", [&] { return !proxy->seal(); }, "Quorvale::Modifiers::Sealed::create: assertion 'source != NULL' failed"},
        {"cache", [&] { return !proxy->cache(); }, "Quorvale::Modifiers::Cache::create: assertion 'inner != NULL' failed"},
        {"group_by", [&] { return !proxy->group_by(odd); }, "Quorvale::Enumerable::group_by: assertion 'self != NULL' failed"},
        {"attempt_select", [&] { return !proxy->attempt_select([](const int& x) { return x; }); },
         "Quorvale::Enumerable::attempt_select: assertion 'self != NULL' failed"},
        {"promote_to", [&] { return !proxy->promote_to<Attempts<int>>(); },
         "Quorvale::Enumerable::promote_to: assertion 'self != NULL' failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so each case's single expected line is checked on its own.
        QuorvaleTests::LogCapture log;
        EXPECT_TRUE(c.gives_nothing());
        EXPECT_EQ(log.lines, std::vector<std::string>{c.critical});
    }
}

// A proxy over a proxy reports category PROXY. Its count of 2 comes from the innermost source, its
// direct source is the inner PlainProxy, and its ultimate sources reach past both proxies to the
// CountingSource.
TEST(Proxy, DescribesItselfAsAProxyOverItsInnerSequence)
{
    auto proxy = std::make_shared<PlainProxy<int>>();
    proxy->set_inner(counting<int>({1, 2}, true));
    auto outer = std::make_shared<PlainProxy<int>>();
    outer->set_inner(proxy);

    auto info = outer->get_info();
    EXPECT_EQ(info->get_category(), EnumerableCategory::PROXY);
    EXPECT_EQ(info->get_count(), 2u);
    // The first element of get_sources is the direct source, one level down.
    auto level = info->get_sources()->get_tracker()->get_next();
    EXPECT_EQ(level->get_category(), EnumerableCategory::PROXY);
    EXPECT_EQ(level->get_enumerable_type().name(), "PlainProxy");
    EXPECT_EQ(info->get_ultimate_sources()->get_tracker()->get_next()->get_enumerable_type().name(),
              "CountingSource");
}

// seal wraps the source in a Sealed object whose type hides the source's class, so a dynamic_cast
// back to CountingSource fails. Reading through it opens one tracker on the source.
TEST(Sealed, HidesTheClassAndFollowsTheSource)
{
    auto source = counting<int>({1, 2});
    auto sealed = source->seal();
    EXPECT_EQ(sealed->get_type().name(), "QuorvaleModifiersSealed");
    EXPECT_EQ(dynamic_cast<QuorvaleTests::CountingSource<int>*>(sealed.get()), nullptr);
    EXPECT_EQ(read<int>(*sealed), (std::vector<int>{1, 2}));
    EXPECT_EQ(source->trackers, 1);

    // Sealing a sealed view seals its source again.
    auto again = sealed->seal();
    // A new object is returned, not the sealed view itself.
    EXPECT_NE(again, sealed);
    auto* resealed = dynamic_cast<Modifiers::Sealed<int>*>(again.get());
    ASSERT_NE(resealed, nullptr);
    // The new view wraps the original source directly, so seals do not nest.
    EXPECT_EQ(resealed->get_inner().get(), static_cast<Enumerable<int>*>(source.get()));
}

// Sealed keeps no snapshot. Each pass reads the vector as it is then, so the element added after
// sealing shows up on the second read.
TEST(Sealed, YieldsWhatItsSourceHoldsOnEachPass)
{
    auto vector = std::make_shared<DataStructures::Vector<int>>();
    vector->add(1);
    auto sealed = vector->seal();
    EXPECT_EQ(dynamic_cast<DataStructures::Vector<int>*>(sealed.get()), nullptr);
    EXPECT_EQ(read<int>(*sealed), (std::vector<int>{1}));
    vector->add(2);
    EXPECT_EQ(read<int>(*sealed), (std::vector<int>{1, 2}));
}

// Both creators return null on a null source. Their log lines come in call order, each naming its
// own parameter.
TEST(Sealed, AndCacheNeedASource)
{
    QuorvaleTests::LogCapture log;
    EXPECT_EQ(Modifiers::Sealed<int>::create(nullptr), nullptr);
    EXPECT_EQ(Modifiers::Cache<int>::create(nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Quorvale::Modifiers::Sealed::create: assertion 'source != NULL' failed",
                             "Quorvale::Modifiers::Cache::create: assertion 'inner != NULL' failed",
                         }));
}

// A Grouping pairs a key with a sequence of items. The key type of std::string registers as
// gchararray, and the info reports the Grouping type, not that of its items.
TEST(Grouping, CarriesItsKeyOverItsItems)
{
    auto grouping = std::make_shared<Grouping<std::string, int>>("odd", counting<int>({1, 3}));
    EXPECT_EQ(grouping->get_key(), "odd");
    EXPECT_EQ(grouping->get_key_type().name(), "gchararray");
    EXPECT_EQ(grouping->get_element_type().name(), "gint");
    EXPECT_EQ(read<int>(*grouping), (std::vector<int>{1, 3}));
    EXPECT_EQ(grouping->get_info()->get_enumerable_type().name(), "QuorvaleGrouping");
}

// peek_count answers 3 with zero reads, so the count does not come from reading the source.
TEST(Cache, ReadsItsSourceOnceAcrossInterleavedPasses)
{
    auto source = counting<int>({1, 2, 3}, true);
    auto cache = source->cache();
    EXPECT_EQ(cache->peek_count(), 3u);
    EXPECT_EQ(source->reads, 0);

    // A first pass stops after two elements; a second, interleaved one replays them and
    // pulls the rest; a third is served from the store alone.
    auto first = cache->get_tracker();
    ASSERT_TRUE(first->has_next());
    EXPECT_EQ(first->get_next(), 1);
    auto second = cache->get_tracker();
    ASSERT_TRUE(second->has_next());
    EXPECT_EQ(second->get_next(), 1);
    ASSERT_TRUE(first->has_next());
    EXPECT_EQ(first->get_next(), 2);
    std::vector<int> rest;
    while (second->has_next())
        rest.push_back(second->get_next());
    EXPECT_EQ(rest, (std::vector<int>{2, 3}));
    EXPECT_EQ(read<int>(*cache), (std::vector<int>{1, 2, 3}));
    // Three passes, partly interleaved, pulled only three reads and one tracker from the source,
    // so each element was read from it once.
    EXPECT_EQ(source->reads, 3);
    EXPECT_EQ(source->trackers, 1);

    // Caching a cache gives back the same object.
    EXPECT_EQ(cache->cache(), cache);
    // The cache reports category CACHED.
    EXPECT_EQ(cache->get_info()->get_category(), EnumerableCategory::CACHED);
}

// Caching a sealed view skips the seal: the cache's direct source is the CountingSource.
TEST(Cache, OfASealedViewCachesItsSource)
{
    auto source = counting<int>({1});
    auto cached = source->seal()->cache();
    EXPECT_EQ(cached->get_type().name(), "QuorvaleModifiersCache");
    EXPECT_EQ(cached->get_info()->get_sources()->first()->get_enumerable_type().name(), "CountingSource");
}

// cache on a Grouping whose items are already a cache returns that cache instead of building
// another.
TEST(Cache, OfAGroupingOverACacheIsThatCache)
{
    auto cache = counting<int>({1, 2})->cache();
    auto grouping = std::make_shared<Grouping<int, int>>(1, cache);
    EXPECT_EQ(grouping->cache(), cache);
}
