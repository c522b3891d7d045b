/*
 * Tests PropertyMapper and its builders. Mappings are declared by name with a getter and a setter,
 * optionally through a nested value, property or list mapper. map_from writes an object into a
 * PropertyDictionary, and map_into and materialise read one back. The helpers make mappers whose
 * setters log what they receive, mappers that turn numbers into words, and element lists of texts.
 * The tests cover round trips, the order and failure of mappings, checks on writing, builders and
 * built mappers sharing one list, the build_for cache under threads, and the logged assertions
 * when a builder, mapping or argument is missing.
 */
#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"
#include "MappingModel.hpp"
#include "Reading.hpp"

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Quorvale;
using namespace Quorvale::Mapping;
using QuorvaleTests::Address;
using QuorvaleTests::expect_error;
using QuorvaleTests::items_of;
using QuorvaleTests::Person;

namespace {

using Texts = std::vector<std::string>;

// A fresh empty dictionary for each use, so no case sees keys left by another.
std::shared_ptr<DataStructures::PropertyDictionary> dictionary()
{
    return std::make_shared<DataStructures::PropertyDictionary>();
}

// Streets of a sequence of addresses, in order.
Texts streets(Enumerable<std::shared_ptr<Address>>& addresses)
{
    Texts result;
    for (const auto& home : addresses)
        result.push_back(home->street);
    return result;
}

// A mapper of Person's name, age and nickname ("city") whose setters and handlers write
// what they receive into `log`; the age's null and undefined handlers only when asked.
std::shared_ptr<PropertyMapper<Person>> logging_mapper(Texts& log, bool handlers)
{
    // None of the setters write to the Person; they only log, so a test can see which mappings ran
    // and in what order.
    auto builder = std::make_shared<PropertyMapperBuilder<Person>>();
    builder->map("name", [](Person& p) { return p.name; },
                 [&log](Person&, const std::string& v) { log.push_back("name=" + v); });
    auto age = builder->map("age", [](Person& p) { return p.age; },
                            [&log](Person&, int v) { log.push_back("age=" + std::to_string(v)); });
    // Without these handlers a null or missing "age" is an error; with them the handlers run and
    // mapping goes on to "city".
    if (handlers)
        age->when_null([&log](Person&) { log.push_back("age null"); })
            ->when_undefined([&log](Person&) { log.push_back("age undefined"); });
    // The getter always gives "Paris"; the setter logs whatever the dictionary holds under "city".
    builder->map("city", [](Person&) { return std::string("Paris"); },
                 [&log](Person&, const std::string& v) { log.push_back("city=" + v); });
    return builder->build();
}

// A mapper between numbers and their words, for the nested mappers of lists.
std::shared_ptr<ValueMapper<int, std::string>> words()
{
    // Only 1 and 2 have words, so mapping 3, or a word such as "three", fails with KEY_NOT_FOUND
    // in the list test.
    return std::make_shared<ValueMapperBuilder<int, std::string>>()->map(1, "one")->map(2, "two")->build();
}

class NumberList : public virtual Object {
public:
    QUORVALE_TYPE("NumberList", Object)
    std::shared_ptr<Enumerable<int>> values;
    // Counts setter calls, so a test can tell whether map_into reached the setter at all.
    int sets = 0;
};

std::shared_ptr<PropertyMapper<NumberList>> numbers_mapper()
{
    // Maps the "values" list item by item through words(), so {1, 2} is stored as the texts "one"
    // and "two".
    return std::make_shared<PropertyMapperBuilder<NumberList>>()
        ->map_many_with(
            "values", [](NumberList& n) { return n.values; },
            [](NumberList& n, const std::shared_ptr<Enumerable<int>>& v) {
                n.values = v;
                ++n.sets;
            },
            words())
        ->build();
}

std::shared_ptr<Elements> element_series(const Texts& texts)
{
    // Wraps the texts and converts them to an Elements sequence, the form a mapped list has inside
    // a dictionary.
    return wrap_array(texts)->to_elements();
}

} // namespace

TEST(PropertyMapper, MapsAnObjectToAPropertyDictionaryAndBackEqual)
{
    auto person = std::make_shared<Person>();
    person->name = "Ada";
    person->age = 36;
    person->address = QuorvaleTests::address("Main Street", 7);
    person->nicknames = {"Countess", "Enchantress"};
    auto homes = std::make_shared<DataStructures::Series<std::shared_ptr<Address>>>();
    homes->add(QuorvaleTests::address("Dorset Street", 12));
    homes->add(QuorvaleTests::address("St James's Square", 10));
    person->homes = homes;

    auto mapper = QuorvaleTests::person_mapper();
    auto properties = mapper->map_from(person);
    ASSERT_NE(std::dynamic_pointer_cast<DataStructures::PropertyDictionary>(properties), nullptr);
    // Five keys, one for each of name, age, address, nicknames and homes; the Person has no other
    // mapped fields.
    EXPECT_EQ(properties->get_length(), 5u);
    EXPECT_EQ(properties->get("name")->as<std::string>(), "Ada");
    EXPECT_EQ(properties->get("age")->type_name(), "gint");
    // The nested Address is stored as a Properties element of its own, read back with its street
    // and number.
    auto nested = properties->get("address")->as<std::shared_ptr<Properties>>();
    EXPECT_EQ(nested->get("street")->as<std::string>(), "Main Street");
    EXPECT_EQ(nested->get("number")->as<int>(), 7);
    EXPECT_EQ(items_of(*properties->get("nicknames")->as<std::shared_ptr<Elements>>()->elements_as<std::string>()),
              (Texts{"Countess", "Enchantress"}));
    // homes becomes an Elements sequence holding one Properties per Address, in the order they
    // were added.
    auto groups =
        properties->get("homes")->as<std::shared_ptr<Elements>>()->elements_as<std::shared_ptr<Properties>>();
    EXPECT_EQ(groups->count(), 2u);
    EXPECT_EQ(groups->first()->get("street")->as<std::string>(), "Dorset Street");

    // materialise constructs a new Person and a new nested Address, so both pointers differ from
    // the originals while their values match.
    auto copy = mapper->materialise(properties);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, person);
    EXPECT_EQ(copy->name, "Ada");
    EXPECT_EQ(copy->age, 36);
    ASSERT_NE(copy->address, nullptr);
    EXPECT_NE(copy->address, person->address);
    EXPECT_EQ(copy->address->street, "Main Street");
    EXPECT_EQ(copy->address->number, 7);
    EXPECT_EQ(copy->nicknames, person->nicknames);
    ASSERT_NE(copy->homes, nullptr);
    // The rebuilt list arrives as a sealed sequence rather than the Series that was mapped from.
    EXPECT_EQ(copy->homes->get_type().name(), "QuorvaleModifiersSealed");
    EXPECT_EQ(streets(*copy->homes), (Texts{"Dorset Street", "St James's Square"}));
}

TEST(PropertyMapper, MapIntoStopsAtTheFirstFailureKeepingEarlierWrites)
{
    struct Case {
        const char* name;
        // A null function means the "age" key is never set, which is the missing case.
        std::function<void(Properties&)> set_age; // none: the key is missing
        bool handlers;
        std::optional<Error> error;
        Texts log;
    };
    // A missing key without an undefined handler fails with IndexError KEY_NOT_FOUND.
    const IndexError missing(IndexError::Code::KEY_NOT_FOUND,
                             "Failed to map into Person: Property \"age\" does not have an undefined setter and no "
                             "matching property was found");
    // A null value without a null handler fails with ElementError INVALID_CONVERSION.
    const ElementError null(ElementError::Code::INVALID_CONVERSION,
                            "Failed to map into Person: Property \"age\" does not have a null setter and a null value "
                            "was found");
    // An int64 element is not widened or narrowed to int, so even with handlers set the conversion
    // fails.
    const ElementError wrong_type(ElementError::Code::INVALID_CONVERSION, "Could not convert from gint64 to gint.");
    auto null_age = [](Properties& p) { p.set("age", std::make_shared<NullElement>()); };
    // Each log shows how far mapping got: in "missing", name is set first, age then fails, and
    // city never runs, so the log holds only "name=Ada" while earlier writes stay done.
    const std::vector<Case> cases = {
        {"present", [](Properties& p) { p.set_native<int>("age", 5); }, false, std::nullopt,
         {"name=Ada", "age=5", "city=Paris"}},
        {"missing", nullptr, false, missing, {"name=Ada"}},
        {"missing, undefined setter", nullptr, true, std::nullopt, {"name=Ada", "age undefined", "city=Paris"}},
        {"null", null_age, false, null, {"name=Ada"}},
        {"null, null setter", null_age, true, std::nullopt, {"name=Ada", "age null", "city=Paris"}},
        {"another type", [](Properties& p) { p.set_native<int64_t>("age", 5); }, true, wrong_type, {"name=Ada"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texts log;
        auto mapper = logging_mapper(log, c.handlers);
        auto properties = dictionary();
        properties->set_native<std::string>("name", "Ada");
        properties->set_native<std::string>("city", "Paris");
        // A key no mapping names is ignored rather than reported.
        properties->set_native<std::string>("ignored", "no mapping names it");
        if (c.set_age)
            c.set_age(*properties);
        Person person;
        try {
            mapper->map_into(person, properties);
            EXPECT_FALSE(c.error.has_value()) << "no error";
        } catch (const Error& error) {
            ASSERT_TRUE(c.error.has_value()) << error.message();
            EXPECT_EQ(error.domain(), c.error->domain());
            EXPECT_EQ(error.code(), c.error->code());
            EXPECT_EQ(error.message(), c.error->message());
        }
        EXPECT_EQ(log, c.log);
    }
}

// The constructor hook stores a weak pointer to each Person it makes, so the test can check that a
// failed materialise keeps no reference to it.
TEST(PropertyMapper, MaterialiseDropsTheObjectWhenMappingFails)
{
    std::weak_ptr<Person> made;
    auto mapper = std::make_shared<PropertyMapperBuilder<Person>>()
                      ->map("age", [](Person& p) { return p.age; }, [](Person& p, int v) { p.age = v; })
                      ->set_constructor([&made] {
                          auto person = std::make_shared<Person>();
                          made = person;
                          return person;
                      })
                      ->build();
    expect_error<IndexError>([&] { mapper->materialise(dictionary()); }, IndexError::Code::KEY_NOT_FOUND,
                             "Failed to map into Person: Property \"age\" does not have an undefined setter and no "
                             "matching property was found");
    // After the failed mapping the weak pointer has expired, so nothing holds the half-filled
    // Person.
    EXPECT_TRUE(made.expired());

    QuorvaleTests::LogCapture log;
    // Null input logs an assertion line and returns nullptr instead of throwing.
    EXPECT_EQ(mapper->materialise(nullptr), nullptr);
    EXPECT_EQ(mapper->map_from(nullptr), nullptr);
    EXPECT_EQ(log.lines, (Texts{"Quorvale::Mapping::PropertyMapper::materialise: assertion 'properties != NULL' failed",
                                "Quorvale::Mapping::PropertyMapper::map_from: assertion 'object != NULL' failed"}));
}

// Two mappings share the key "nickname" and each has its own null and undefined checks.
TEST(PropertyMapper, MapFromHonoursTheChecksAndLaterMappingsOfOneName)
{
    auto builder = std::make_shared<PropertyMapperBuilder<Person>>();
    builder->map("nickname", [](Person&) { return std::string("first"); }, [](Person&, const std::string&) {})
        ->null_when([](Person& p) { return p.age > 0; })
        ->undefined_when([](Person& p) { return p.age > 1; });
    builder->map("nickname", [](Person&) { return std::string("second"); }, [](Person&, const std::string&) {})
        ->undefined_when([](Person& p) { return p.age > 2; });
    auto mapper = builder->build();
    // Age 1: the first mapping writes a null (age > 0, but age > 1 is false) and the second then
    // writes "second" over it. Age 2: the first is undefined even though its null check also
    // holds, so undefined takes precedence and it writes nothing.
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "second"}, // both mappings write; the later wins
        {1, "second"}, // the first writes a null element, the second replaces it
        {2, "second"}, // the first is undefined and writes nothing
        {3, nullptr},  // both undefined: the key is left out
    };
    for (const auto& [age, expected] : cases) {
        SCOPED_TRACE(age);
        auto person = std::make_shared<Person>();
        person->age = age;
        auto properties = mapper->map_from(person);
        if (expected)
            EXPECT_EQ(properties->get("nickname")->as<std::string>(), expected);
        else
            EXPECT_FALSE(properties->has("nickname"));
    }
    // When only null_when holds, map_from stores a null element under the key instead of leaving
    // it out.
    auto null_only = std::make_shared<PropertyMapperBuilder<Person>>();
    null_only->map("age", [](Person& p) { return p.age; }, [](Person&, int) {})
        ->null_when([](Person&) { return true; });
    EXPECT_TRUE(null_only->build()->map_from(std::make_shared<Person>())->get("age")->is_null());
}

TEST(PropertyMapper, MapIntoRunsEveryMappingOfOneNameInOrder)
{
    Texts log;
    auto mapper = std::make_shared<PropertyMapperBuilder<Person>>()
                      ->map("name", [](Person& p) { return p.name; },
                            [&log](Person&, const std::string& v) { log.push_back("first " + v); })
                      ->map("name", [](Person& p) { return p.name; },
                            [&log](Person&, const std::string& v) { log.push_back("second " + v); })
                      ->build();
    auto properties = dictionary();
    properties->set_native<std::string>("name", "Ada");
    Person person;
    mapper->map_into(person, properties);
    // Both setters for "name" ran, in the order the mappings were declared.
    EXPECT_EQ(log, (Texts{"first Ada", "second Ada"}));
}

// With Element as the getter's and setter's type, no conversion happens in either direction.
TEST(PropertyMapper, ElementPropertiesPassThroughUnchanged)
{
    auto stored = std::make_shared<NativeElement<int64_t>>(7);
    std::shared_ptr<Element> received;
    auto mapper = std::make_shared<PropertyMapperBuilder<Person>>()
                      ->map("raw", [&](Person&) { return stored; },
                            [&](Person&, const std::shared_ptr<Element>& element) { received = element; })
                      ->build();
    auto properties = mapper->map_from(std::make_shared<Person>());
    // map_from stored the very element the getter returned, not a copy.
    EXPECT_EQ(properties->get("raw"), stored);
    auto other = std::make_shared<NativeElement<std::string>>("x");
    properties->set("raw", other);
    Person person;
    mapper->map_into(person, properties);
    // map_into passes the dictionary's string element to the setter as it is, even though the
    // getter gave an int64 element.
    EXPECT_EQ(received, other);
}

TEST(PropertyMapper, ListsThroughAMapperFailAtTheFirstItemThatDoesNotMap)
{
    auto mapper = numbers_mapper();
    auto numbers = std::make_shared<NumberList>();
    // Each number has a word, so the list maps to "one" and "two".
    numbers->values = wrap_array(std::vector<int>{1, 2});
    auto properties = mapper->map_from(numbers);
    EXPECT_EQ(items_of(*properties->get("values")->as<std::shared_ptr<Elements>>()->elements_as<std::string>()),
              (Texts{"one", "two"}));

    numbers->values = wrap_array(std::vector<int>{1, 3, 2});
    // 3 has no word, so map_from fails with the value mapper's own lookup error rather than a
    // "Failed to map into" text.
    expect_error<IndexError>([&] { mapper->map_from(numbers); }, IndexError::Code::KEY_NOT_FOUND,
                             "Key not found in the associative collection");

    // A form that does not map fails map_into, and the setter is not called.
    properties->set_native("values", element_series({"two", "three", "one"}));
    NumberList target;
    expect_error<IndexError>([&] { mapper->map_into(target, properties); }, IndexError::Code::KEY_NOT_FOUND,
                             "Key not found in the associative collection");
    // sets stays 0, so the setter was not called with a partial list.
    EXPECT_EQ(target.sets, 0);

    properties->set_native("values", element_series({"two", "one"}));
    mapper->map_into(target, properties);
    EXPECT_EQ(target.sets, 1);
    EXPECT_EQ(target.values->get_type().name(), "QuorvaleModifiersSealed");
    // The words map back in their own order, giving {2, 1}, and the list is handed over as a
    // sealed sequence.
    EXPECT_EQ(target.values->to_array(), (std::vector<int>{2, 1}));
}

TEST(PropertyMapper, MissingListsMapToElementsHoldingNothing)
{
    auto mapper = numbers_mapper();
    auto numbers = std::make_shared<NumberList>();
    auto properties = mapper->map_from(numbers);
    // A null list is stored as a non-null element that holds an empty pointer to Elements.
    EXPECT_FALSE(properties->get("values")->is_null());
    EXPECT_EQ(properties->get("values")->as<std::shared_ptr<Elements>>(), nullptr);
    numbers->sets = 0;
    // Reading that element back still calls the setter once, with a null list.
    mapper->map_into(*numbers, properties);
    EXPECT_EQ(numbers->sets, 1);
    EXPECT_EQ(numbers->values, nullptr);
}

TEST(PropertyMapperBuilder, ChainsAddToTheBuilderTheyStartedFrom)
{
    auto builder = std::make_shared<PropertyMapperBuilder<Person>>();
    auto first =
        builder->map("name", [](Person& p) { return p.name; }, [](Person& p, const std::string& v) { p.name = v; });
    // The mapping's check and handler setters return the mapping builder, so further checks chain
    // on the same mapping.
    EXPECT_EQ(first->null_when([](Person&) { return false; }), first);
    EXPECT_EQ(first->when_null([](Person&) {}), first);
    // set_constructor returns the parent builder instead of the mapping builder.
    EXPECT_EQ(first->set_constructor([] { return std::make_shared<Person>(); }), builder);

    // map called through a mapping builder adds to the same parent builder, so "age" joins "name".
    auto mapper = first->map("age", [](Person& p) { return p.age; }, [](Person& p, int v) { p.age = v; })->build();
    // Built before "nicknames_count" is added, yet the loop below finds that key in both mappers'
    // output.
    auto earlier = builder->build();
    // The mappers share the builder's list: a mapping added now reaches both.
    builder->map("nicknames_count", [](Person& p) { return static_cast<int>(p.nicknames.size()); },
                 [](Person&, int) {});
    auto person = std::make_shared<Person>();
    person->name = "Ada";
    for (const auto& built : {mapper, earlier}) {
        auto properties = built->map_from(person);
        // Keys are sorted before the comparison so the check does not depend on dictionary order.
        EXPECT_EQ(items_of(*properties->get_keys()->order_by([](const std::string& k) { return k; })),
                  (Texts{"age", "name", "nicknames_count"}));
    }
}

TEST(PropertyMapperBuilder, MappingsKeepTheirCallablesAliveAsLongAsAMapperUsesThem)
{
    // The three lambdas below each capture a copy of token, which makes it easy to count who still
    // holds them.
    auto token = std::make_shared<int>(3);
    std::shared_ptr<PropertyMapper<Person>> mapper;
    {
        auto builder = std::make_shared<PropertyMapperBuilder<Person>>();
        builder->map("age", [token](Person&) { return *token; }, [token](Person& p, int v) { p.age = v + *token; })
            ->when_null([token](Person& p) { p.age = -*token; });
        mapper = builder->build();
    }
    EXPECT_EQ(mapper->map_from(std::make_shared<Person>())->get("age")->as<int>(), 3);
    // Four owners: the local token plus the getter, the setter and the null handler, all kept by
    // the mapper after the builder's scope ended.
    EXPECT_EQ(token.use_count(), 4);
    mapper.reset();
    // Resetting the mapper releases all three callables, leaving only the local token.
    EXPECT_EQ(token.use_count(), 1);
}

TEST(PropertyMapperBuilder, AClassWithoutADefaultConstructorNeedsOne)
{
    class Named : public virtual Object {
    public:
        QUORVALE_TYPE("Named", Object)
        explicit Named(std::string n) : name(std::move(n)) {}
        std::string name;
    };
    auto builder = std::make_shared<PropertyMapperBuilder<Named>>();
    builder->map("name", [](Named& n) { return n.name; }, [](Named& n, const std::string& v) { n.name = v; });
    auto properties = dictionary();
    properties->set_native<std::string>("name", "Ada");
    {
        QuorvaleTests::LogCapture log;
        // With no default constructor and no set_constructor call, materialise logs the assertion
        // and returns nullptr.
        EXPECT_EQ(builder->build()->materialise(properties), nullptr);
        EXPECT_EQ(log.lines,
                  (Texts{"Quorvale::Mapping::PropertyMapper::materialise: assertion 'constructor != NULL' failed"}));
    }
    // The same builder is reused after a build; the next build picks up the constructor.
    builder->set_constructor([] { return std::make_shared<Named>("unnamed"); });
    // The constructor's "unnamed" is overwritten by the setter with the dictionary's "Ada".
    EXPECT_EQ(builder->build()->materialise(properties)->name, "Ada");
}

namespace {

void describe_name(PropertyMapperBuilder<Person>& builder)
{
    builder.map("name", [](Person& p) { return p.name; }, [](Person& p, const std::string& v) { p.name = v; });
}
void describe_age(PropertyMapperBuilder<Person>& builder)
{
    builder.map("age", [](Person& p) { return p.age; }, [](Person& p, int v) { p.age = v; });
}

// Counts calls of counted_name and counted_age across the process; only the build_for test uses
// them, so it expects exactly 2.
int configured = 0;
void counted_name(PropertyMapperBuilder<Person>& builder)
{
    ++configured;
    describe_name(builder);
}
void counted_age(PropertyMapperBuilder<Person>& builder)
{
    ++configured;
    describe_age(builder);
}

} // namespace

TEST(PropertyMapper, BuildForBuildsOneMapperPerConfigureFunction)
{
    auto name = PropertyMapper<Person>::build_for(&counted_name);
    auto age = PropertyMapper<Person>::build_for(&counted_age);
    EXPECT_NE(name, age);
    // A second build_for with the same function returns the cached mapper and does not configure
    // again, so configured stays 2.
    EXPECT_EQ(PropertyMapper<Person>::build_for(&counted_name), name);
    EXPECT_EQ(configured, 2);
    auto person = std::make_shared<Person>();
    EXPECT_TRUE(name->map_from(person)->has("name"));
    // Each mapper holds only what its own configure function described.
    EXPECT_FALSE(name->map_from(person)->has("age"));
    EXPECT_TRUE(age->map_from(person)->has("age"));
}

TEST(PropertyMapper, BuildForFromEightThreadsBuildsEachMapperOnce)
{
    std::atomic<int> configures{0};
    auto slow_name = [&configures](PropertyMapperBuilder<Person>& builder) {
        ++configures;
        // The sleep keeps each configure running long enough for other threads to ask for the same
        // mapper meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        describe_name(builder);
    };
    auto slow_age = [&configures](PropertyMapperBuilder<Person>& builder) {
        ++configures;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        describe_age(builder);
    };
    // The latch releases all eight threads together, so the build_for calls overlap.
    std::latch start(8);
    std::vector<std::shared_ptr<PropertyMapper<Person>>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Odd indices ask for the age mapper and even ones for the name mapper.
            seen[i] = i % 2 ? PropertyMapper<Person>::build_for(slow_age)
                            : PropertyMapper<Person>::build_for(slow_name);
        });
    for (auto& thread : threads)
        thread.join();
    // Two configure calls in total: each of the two mappers was built once although four threads
    // asked for each.
    EXPECT_EQ(configures.load(), 2);
    EXPECT_NE(seen[0], seen[1]);
    for (size_t i = 2; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], seen[i % 2]);
}

TEST(PropertyMappingBuilder, MadeWithoutItsBuilderOrMappingLogsAndGivesNothing)
{
    using Use = std::function<std::shared_ptr<Object>(PropertyMappingBuilder<Person>&)>;
    using Homes = std::shared_ptr<Enumerable<std::shared_ptr<Address>>>;
    // The four setters change the mapping; every builder operation acts on the builder.
    const std::pair<const char*, Use> setters[] = {
        {"null_when", [](auto& b) { return b.null_when([](Person&) { return true; }); }},
        {"undefined_when", [](auto& b) { return b.undefined_when([](Person&) { return true; }); }},
        {"when_null", [](auto& b) { return b.when_null([](Person&) {}); }},
        {"when_undefined", [](auto& b) { return b.when_undefined([](Person&) {}); }},
    };
    // Each operation forwards to the parent builder: without one it returns nullptr and logs a
    // 'self != NULL' line under PropertyMapperBuilder's name.
    const std::pair<const char*, Use> operations[] = {
        {"map", [](auto& b) { return b.map("age", [](Person& p) { return p.age; }, [](Person&, int) {}); }},
        {"map_with",
         [](auto& b) { return b.map_with("age", [](Person& p) { return p.age; }, [](Person&, int) {}, words()); }},
        {"map_properties_with",
         [](auto& b) {
             return b.map_properties_with(
                 "address", [](Person& p) { return p.address; }, [](Person&, const std::shared_ptr<Address>&) {},
                 QuorvaleTests::address_mapper());
         }},
        {"map_many",
         [](auto& b) {
             return b.map_many(
                 "nicknames", [](Person& p) { return wrap_array(p.nicknames); },
                 [](Person&, const std::shared_ptr<Enumerable<std::string>>&) {});
         }},
        {"map_many_with",
         [](auto& b) {
             return b.map_many_with(
                 "numbers", [](Person&) { return std::shared_ptr<Enumerable<int>>(); },
                 [](Person&, const std::shared_ptr<Enumerable<int>>&) {}, words());
         }},
        {"map_property_groups_with",
         [](auto& b) {
             return b.map_property_groups_with(
                 "homes", [](Person& p) { return p.homes; }, [](Person&, const Homes&) {},
                 QuorvaleTests::address_mapper());
         }},
        {"set_constructor", [](auto& b) { return b.set_constructor([] { return std::make_shared<Person>(); }); }},
        {"build", [](auto& b) { return b.build(); }},
    };
    struct Case {
        const char* name;
        bool with_builder;
        bool with_mapping;
    };
    // Every case lacks the builder, the mapping or both, so each exercises at least one logged
    // path.
    const Case cases[] = {{"neither", false, false}, {"no builder", false, true}, {"no mapping", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both mappers are built (through the once-cache) before the log is captured.
        words();
        QuorvaleTests::address_mapper();
        QuorvaleTests::LogCapture log;
        Texts expected;
        auto chained = std::make_shared<PropertyMappingBuilder<Person>>(
            c.with_builder ? std::make_shared<PropertyMapperBuilder<Person>>() : nullptr,
            c.with_mapping ? std::make_shared<PropertyMapping<Person>>() : nullptr);
        // The constructor logs one line per missing argument, the builder first and then the
        // mapping, ahead of any line from the calls below.
        const std::string made = "Quorvale::Mapping::PropertyMappingBuilder::PropertyMappingBuilder: assertion '";
        if (!c.with_builder)
            expected.push_back(made + "builder != NULL' failed");
        if (!c.with_mapping)
            expected.push_back(made + "mapping != NULL' failed");
        for (const auto& [name, use] : setters) {
            SCOPED_TRACE(name);
            auto result = use(*chained);
            if (c.with_mapping) {
                EXPECT_EQ(result, chained);
            } else {
                EXPECT_EQ(result, nullptr);
                expected.push_back(std::string("Quorvale::Mapping::PropertyMappingBuilder::") + name +
                                   ": assertion 'mapping != NULL' failed");
            }
        }
        for (const auto& [name, use] : operations) {
            SCOPED_TRACE(name);
            auto result = use(*chained);
            if (c.with_builder) {
                EXPECT_NE(result, nullptr);
            } else {
                EXPECT_EQ(result, nullptr);
                expected.push_back(std::string("Quorvale::Mapping::PropertyMapperBuilder::") + name +
                                   ": assertion 'self != NULL' failed");
            }
        }
        // The whole log must match, in order: constructor lines, then setters, then operations.
        EXPECT_EQ(log.lines, expected);
    }
}

TEST(PropertyMapper, MadeWithoutMappingsLogsAndMapsNothing)
{
    QuorvaleTests::LogCapture log;
    // A null list of mappings logs once at construction, and the mapper still works with nothing
    // to map.
    auto mapper = std::make_shared<PropertyMapper<Person>>(nullptr, [] { return std::make_shared<Person>(); });
    EXPECT_EQ(log.lines,
              (Texts{"Quorvale::Mapping::PropertyMapper::PropertyMapper: assertion 'mappings != NULL' failed"}));
    auto person = std::make_shared<Person>();
    person->name = "Ada";
    // map_from with no mappings gives an empty dictionary.
    EXPECT_EQ(mapper->map_from(person)->count(), 0u);
    auto properties = dictionary();
    properties->set_native<std::string>("name", "Ada");
    // materialise still runs the constructor, so the result is a default Person whose name stays
    // empty.
    EXPECT_EQ(mapper->materialise(properties)->name, "");
    // Neither call logs again, so only the construction line is in the log.
    EXPECT_EQ(log.lines.size(), 1u);
}
