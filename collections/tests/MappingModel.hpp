/*
 * Defines two plain object classes, Address and Person, and builds property mappers for them by
 * passing describe functions to PropertyMapper::build_for. The person mapper uses several kinds of
 * builder entry: plain text and integer properties, a nested object mapped with the address
 * mapper, a vector of strings converted to and from an Enumerable, and an Enumerable of addresses
 * mapped as groups.
 */
#pragma once
// A small object model for the mapping tests: a person with text, integer, nested object
// and list fields, and the property mappers of its classes.

#include <Quorvale/Quorvale.hpp>

#include <memory>
#include <string>
#include <vector>

namespace QuorvaleTests {

class Address : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Address", Quorvale::Object)

    std::string street;
    int number = 0;
};

class Person : public virtual Quorvale::Object {
public:
    QUORVALE_TYPE("Person", Quorvale::Object)

    std::string name;
    int age = 0;
    std::shared_ptr<Address> address;
    std::vector<std::string> nicknames;
    // Unlike nicknames, this is kept as an Enumerable itself, so its getter and setter pass the
    // pointer through unchanged.
    std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Address>>> homes;
};

inline std::shared_ptr<Address> address(std::string street, int number)
{
    auto result = std::make_shared<Address>();
    result->street = std::move(street);
    result->number = number;
    return result;
}

inline void describe_address(Quorvale::Mapping::PropertyMapperBuilder<Address>& builder)
{
    // Each map call returns a pointer to the builder, which is why the chain continues with the
    // arrow operator.
    builder.map("street", [](Address& a) { return a.street; }, [](Address& a, const std::string& v) { a.street = v; })
        ->map("number", [](Address& a) { return a.number; }, [](Address& a, int v) { a.number = v; });
}

inline std::shared_ptr<Quorvale::Mapping::PropertyMapper<Address>> address_mapper()
{
    return Quorvale::Mapping::PropertyMapper<Address>::build_for(&describe_address);
}

// Builds the address mapper through the once-cache while the person mapper is built there.
inline void describe_person(Quorvale::Mapping::PropertyMapperBuilder<Person>& builder)
{
    using Homes = std::shared_ptr<Quorvale::Enumerable<std::shared_ptr<Address>>>;
    // For nicknames, the getter wraps the current vector with wrap_array and the setter copies the
    // incoming Enumerable back into a vector with to_array.
    builder.map("name", [](Person& p) { return p.name; }, [](Person& p, const std::string& v) { p.name = v; })
        ->map("age", [](Person& p) { return p.age; }, [](Person& p, int v) { p.age = v; })
        ->map_properties_with(
            "address", [](Person& p) { return p.address; },
            [](Person& p, const std::shared_ptr<Address>& v) { p.address = v; }, address_mapper())
        ->map_many(
            "nicknames", [](Person& p) { return Quorvale::wrap_array(p.nicknames); },
            [](Person& p, const std::shared_ptr<Quorvale::Enumerable<std::string>>& v) { p.nicknames = v->to_array(); })
        ->map_property_groups_with(
            "homes", [](Person& p) { return p.homes; }, [](Person& p, const Homes& v) { p.homes = v; },
            address_mapper());
}

inline std::shared_ptr<Quorvale::Mapping::PropertyMapper<Person>> person_mapper()
{
    return Quorvale::Mapping::PropertyMapper<Person>::build_for(&describe_person);
}

} // namespace QuorvaleTests
