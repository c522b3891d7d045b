/*
 * Tests ByteBuffer and the AddressableBytes accessors it provides. These read and write integers
 * of 8 to 64 bits in a chosen byte order and bulk-write values from sequences. Buffers are built
 * from sizes, arrays, sequences, hex and Base64, hash and compare by content, and their
 * type-keeping operators return BinaryData views. The expectations for Endianness::Native assume a
 * little-endian host. The last tests subclass ByteBuffer to show that the bulk and multi-byte
 * accessors go through the virtual byte and 16-bit methods, and how an error thrown by an override
 * is reported.
 */
#include <gtest/gtest.h>

#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"

#include <Quorvale/Quorvale.hpp>

using namespace Quorvale;
using DataStructures::ByteBuffer;
using Bytes = std::vector<uint8_t>;

namespace {

std::shared_ptr<ByteBuffer> buffer_of(Bytes bytes) { return std::make_shared<ByteBuffer>(std::move(bytes)); }

void expect_index_error(const std::function<void()>& action, const std::string& message)
{
    // Every bounds failure in these tests uses the same code, so only the message differs.
    QuorvaleTests::expect_error<IndexError>(action, IndexError::Code::INDEX_EXCEEDS_UPPER_BOUNDS, message);
}

} // namespace

TEST(ByteOrder, OnlyBigEndianReversesOnThisHost)
{
    auto buffer = std::make_shared<ByteBuffer>(2);
    // Big-endian puts the high byte 0x12 first.
    buffer->set_uint16(0, 0x1234, Endianness::BigEndian);
    EXPECT_EQ(buffer->to_array(), (Bytes{0x12, 0x34}));
    for (auto order : {Endianness::LittleEndian, Endianness::Native}) {
        // On this host little-endian and native order both store the low byte 0x34 first.
        buffer->set_uint16(0, 0x1234, order);
        EXPECT_EQ(buffer->to_array(), (Bytes{0x34, 0x12}));
    }

    auto stored = buffer_of({0x12, 0x34});
    EXPECT_EQ(stored->get_uint16(0, Endianness::BigEndian), 0x1234);
    // The same two bytes read as little-endian give 0x3412.
    EXPECT_EQ(stored->get_uint16(0, Endianness::LittleEndian), 0x3412);
    EXPECT_EQ(stored->get_uint16(0, Endianness::Native), 0x3412);

    // -2 as 16 bits is 0xFFFE, stored high byte first.
    buffer->set_int16(0, -2, Endianness::BigEndian);
    EXPECT_EQ(buffer->to_array(), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(buffer->get_int16(0, Endianness::BigEndian), -2);
}

TEST(ByteOrder, EveryWidthRoundTripsInEveryOrder)
{
    auto buffer = std::make_shared<ByteBuffer>(8);
    for (auto order : {Endianness::Native, Endianness::BigEndian, Endianness::LittleEndian}) {
        SCOPED_TRACE(static_cast<int>(order));
        // The writes overlap within the eight bytes, so each value is read back right after its
        // own write, before the next write can change its bytes.
        buffer->set_int64(0, INT64_MIN + 5, order);
        EXPECT_EQ(buffer->get_int64(0, order), INT64_MIN + 5);
        buffer->set_uint64(0, 0x0102030405060708u, order);
        EXPECT_EQ(buffer->get_uint64(0, order), 0x0102030405060708u);
        buffer->set_int32(4, -70000, order);
        EXPECT_EQ(buffer->get_int32(4, order), -70000);
        buffer->set_uint32(2, 0xDEADBEEF, order);
        EXPECT_EQ(buffer->get_uint32(2, order), 0xDEADBEEFu);
        buffer->set_uint16(6, 0xBEEF, order);
        EXPECT_EQ(buffer->get_uint16(6, order), 0xBEEF);
        // set_int8 takes a byte order though a single byte has none; get_int8 takes none.
        buffer->set_int8(7, -3, order);
        EXPECT_EQ(buffer->get_int8(7), -3);
        buffer->set_uint8(7, 200);
        EXPECT_EQ(buffer->get_uint8(7), 200);
    }
    // A final big-endian write shows the byte order across all eight bytes.
    buffer->set_uint64(0, 0x0102030405060708u, Endianness::BigEndian);
    EXPECT_EQ(buffer->to_array(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    auto ones = buffer_of({0xFF, 0xFF});
    EXPECT_EQ(ones->get_int8(0), -1);
    EXPECT_EQ(ones->get_uint8(0), 255);
    // All-ones bytes read as -1 in every order.
    for (auto order : {Endianness::Native, Endianness::BigEndian, Endianness::LittleEndian})
        EXPECT_EQ(ones->get_int16(0, order), -1);
}

TEST(ByteOrder, OutOfRangeNamesTheFirstByteOutOfRange)
{
    auto six = std::make_shared<ByteBuffer>(6);
    // Four bytes from index 4 need bytes 4 to 7; 4 and 5 exist, so the message names 6, the first
    // missing byte, not the start index.
    expect_index_error([&] { six->get_int32(4, Endianness::Native); }, "Tried to access index 6 on a buffer of length 6");

    // A write is not all or nothing: the bytes in range stay written.
    auto eight = std::make_shared<ByteBuffer>(8);
    // Bytes 4 to 7 take the high half 01 02 03 04 before index 8 fails; the low half is never
    // written.
    expect_index_error([&] { eight->set_int64(4, 0x0102030405060708, Endianness::BigEndian); },
                       "Tried to set index 8 on a buffer of length 8");
    EXPECT_EQ(eight->to_array(), (Bytes{0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST(ByteOrder, SetAllWritesValuesOneAfterAnother)
{
    auto buffer = std::make_shared<ByteBuffer>(6);
    // Values are written one after another, each two bytes on from the last: 0x0102 at 2, then
    // 0x0304 at 4.
    buffer->set_all_uint16(2, wrap_va_list<uint16_t>(0x0102, 0x0304), Endianness::BigEndian);
    EXPECT_EQ(buffer->to_array(), (Bytes{0, 0, 1, 2, 3, 4}));

    auto fresh = std::make_shared<ByteBuffer>(6);
    // The third value would start at 6, the length; the first two stay written.
    expect_index_error(
        [&] { fresh->set_all_uint16(2, wrap_va_list<uint16_t>(0x0102, 0x0304, 0x0506), Endianness::BigEndian); },
        "Tried to set index 6 on a buffer of length 6");
    EXPECT_EQ(fresh->to_array(), (Bytes{0, 0, 1, 2, 3, 4}));

    // An empty sequence writes nothing and throws nothing.
    fresh->set_all_int32(0, iterate_nothing<int32_t>(), Endianness::BigEndian);
    fresh->set_all_uint8(0, wrap_va_list<uint8_t>(9, 8));
    EXPECT_EQ(fresh->to_array(), (Bytes{9, 8, 1, 2, 3, 4}));

    QuorvaleTests::LogCapture log;
    // A null sequence logs a failed assertion and leaves the bytes as they were.
    fresh->set_all_int64(0, nullptr, Endianness::Native);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Quorvale::AddressableBytes::set_all_int64: assertion 'values != NULL' failed");
    EXPECT_EQ(fresh->to_array(), (Bytes{9, 8, 1, 2, 3, 4}));
}

TEST(ByteBuffer, ConstructsFromSizesArraysAndSequences)
{
    auto zeros = std::make_shared<ByteBuffer>(4);
    EXPECT_EQ(zeros->to_array(), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(zeros->get_uint32(0, Endianness::Native), 0u);

    Bytes source{1, 2, 3};
    // new_from_byte_array copies, so changing the source vector afterwards does not reach the
    // buffer.
    auto copy = ByteBuffer::new_from_byte_array(source);
    source[0] = 9;
    EXPECT_EQ(copy->to_array(), (Bytes{1, 2, 3}));
    EXPECT_EQ(ByteBuffer::new_from_byte_array({})->get_length(), 0u);

    auto vector = std::make_shared<DataStructures::Vector<uint8_t>>();
    vector->add(7);
    vector->add(8);
    EXPECT_EQ(ByteBuffer::new_from_enumerable(vector)->to_array(), (Bytes{7, 8}));

    QuorvaleTests::LogCapture log;
    // A null sequence logs a failed assertion and returns null.
    EXPECT_EQ(ByteBuffer::new_from_enumerable(nullptr), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Quorvale::DataStructures::ByteBuffer::new_from_enumerable: assertion 'data != NULL' failed"});
}

TEST(ByteBuffer, ParsesHexadecimalText)
{
    // From these cases: space, '-', ':' and a lowercase "0x" are skipped wherever they appear, so
    // "a0xb" pairs a with b. Any other character still takes a digit place but counts as zero, so
    // "zz" and "0X" each give 0x00. An odd digit left at the end is dropped, so "123" gives only
    // 0x12.
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"0x12 0x34", {0x12, 0x34}},
        {"12-34", {0x12, 0x34}},
        {"12:34", {0x12, 0x34}},
        {"DEADbeef", {0xDE, 0xAD, 0xBE, 0xEF}},
        {"123", {0x12}},
        {"", {}},
        {"zz01", {0x00, 0x01}},
        {"0X12", {0x00, 0x12}},
        {"a0xb", {0xAB}},
        {"0a0b0c", {0x0a, 0x0b, 0x0c}},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ByteBuffer::new_from_hex(text)->to_array(), bytes);
    }
}

TEST(ByteBuffer, HexAndBase64RoundTrip)
{
    // All 256 byte values go through both encodings and must come back unchanged.
    Bytes all(256);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i);
    auto buffer = buffer_of(all);
    EXPECT_EQ(ByteBuffer::new_from_hex(buffer->to_hex())->to_array(), all);
    EXPECT_EQ(ByteBuffer::new_from_base64(buffer->to_base64())->to_array(), all);

    // Two bytes leave one padding character.
    EXPECT_EQ(buffer_of({'h', 'i'})->to_base64(), "aGk=");
    EXPECT_EQ(ByteBuffer::new_from_base64("aGk=")->to_array(), (Bytes{'h', 'i'}));
    EXPECT_EQ(ByteBuffer::new_from_base64("")->get_length(), 0u);
}

TEST(ByteBuffer, HashesItsBytesWithDjb2)
{
    // An empty buffer hashes to the djb2 start value 5381, and "abc" gives 193485963, the same
    // values a BinaryData view gives.
    EXPECT_EQ(std::make_shared<ByteBuffer>(0)->hash_code(), 5381u);
    EXPECT_EQ(buffer_of({'a', 'b', 'c'})->hash_code(), 193485963u);
    // Equality compares contents, so a shorter prefix is not equal.
    EXPECT_TRUE(buffer_of({'a', 'b', 'c'})->equals(buffer_of({'a', 'b', 'c'})));
    EXPECT_FALSE(buffer_of({'a', 'b', 'c'})->equals(buffer_of({'a', 'b'})));
}

TEST(ByteBuffer, TypeKeepingOperatorsGiveBinaryDataViews)
{
    auto buffer = buffer_of({1, 2, 3, 4});
    // skip and take on a ByteBuffer give lazy BinaryData views, not new buffers.
    std::shared_ptr<BinaryData> tail = buffer->skip(1)->take(2);
    EXPECT_EQ(tail->get_type().name(), "QuorvaleBinaryDataPromotionImplementation");
    EXPECT_EQ(tail->to_array(), (Bytes{2, 3}));
    // where keeps 2 and 4 and reverse gives the bytes back to front, both as BinaryData with a hex
    // form.
    EXPECT_EQ(buffer->where([](const uint8_t& b) { return b % 2 == 0; })->to_hex(), "0204");
    EXPECT_EQ(buffer->reverse()->to_hex(), "04030201");

    EXPECT_TRUE(buffer->get_type().is_a(type_of<BinaryData>()));
    EXPECT_TRUE(buffer->get_type().is_a(type_of<AddressableBytes>()));
    // A ByteBuffer already is BinaryData, so promotion returns the same object.
    EXPECT_EQ(buffer->promote_to<BinaryData>(), std::static_pointer_cast<BinaryData>(buffer));

    QuorvaleTests::LogCapture log;
    // A null argument logs a failed assertion and gives null.
    EXPECT_EQ(buffer->adhere(nullptr), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Quorvale::DataStructures::ByteBuffer::adhere: assertion 'enumerable != NULL' failed"});
}

TEST(ByteSources, WrapBytesAndBase64IntoByteBuffers)
{
    Bytes source{0x61, 0x62};
    // wrap_byte_array copies its input into a ByteBuffer, so the later change to source is not
    // seen.
    auto wrapped = wrap_byte_array(source);
    source[0] = 0;
    EXPECT_EQ(wrapped->to_array(), (Bytes{0x61, 0x62}));
    EXPECT_EQ(wrapped->get_type().name(), "QuorvaleDataStructuresByteBuffer");
    // Read big-endian, 0x61 then 0x62 gives 0x6162.
    EXPECT_EQ(wrapped->get_uint16(0, Endianness::BigEndian), 0x6162);

    auto decoded = wrap_base64_string("aGk=");
    EXPECT_EQ(decoded->to_raw_string(false), "hi");
    // Empty Base64 text gives an empty buffer.
    EXPECT_EQ(wrap_base64_string("")->count(), 0u);
}

namespace {

// Notes every 16-bit access that reaches it.
class Recording : public ByteBuffer {
public:
    using ByteBuffer::ByteBuffer;

    // Each override records the index before handing the work to ByteBuffer, so the test can see
    // which 16-bit calls the bulk and base methods make.
    uint16_t get_uint16(uint32_t index, Endianness endianness) override
    {
        calls.push_back("get " + std::to_string(index));
        return ByteBuffer::get_uint16(index, endianness);
    }
    void set_uint16(uint32_t index, uint16_t value, Endianness endianness) override
    {
        calls.push_back("set " + std::to_string(index));
        ByteBuffer::set_uint16(index, value, endianness);
    }

    // Entries read "get N" or "set N" in call order.
    std::vector<std::string> calls;
};

} // namespace

TEST(ByteOrder, AnImplementerCanReplaceTheAccessors)
{
    auto bytes = std::make_shared<Recording>(4u);
    AddressableBytes& writer = *bytes;
    // Called through the AddressableBytes reference, set_all_uint16 reaches the override once per
    // value, at 0 and then at 2.
    writer.set_all_uint16(0, iterate_these<uint16_t>(0x0102, 0x0304), Endianness::BigEndian);
    ReadOnlyAddressableBytes& reader = *bytes;
    // The read through ReadOnlyAddressableBytes also dispatches to the override.
    EXPECT_EQ(reader.get_uint16(2, Endianness::BigEndian), 0x0304);
    EXPECT_EQ(bytes->to_array(), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(bytes->calls, (std::vector<std::string>{"set 0", "set 2", "get 2"}));
}

namespace {

// Its byte 2 can be neither read nor written: the failure is of another domain than the
// bounds error.
class Unreadable : public ByteBuffer {
public:
    using ByteBuffer::ByteBuffer;

    // Reading byte 2 throws an ElementError before the base read is made.
    uint8_t get(uint32_t index) override
    {
        refuse(index);
        return ByteBuffer::get(index);
    }
    // Writing byte 2 throws before the base write, so that byte keeps its old value.
    void set(uint32_t index, const uint8_t& value) override
    {
        refuse(index);
        ByteBuffer::set(index, value);
    }

private:
    // Only index 2 is refused; every other index goes on to ByteBuffer.
    static void refuse(uint32_t index)
    {
        if (index == 2)
            throw ElementError(ElementError::Code::INVALID_CONVERSION, "byte 2 is damaged");
    }
};

} // namespace

TEST(ByteOrder, AnErrorOfAnotherDomainIsLoggedAsUncaughtAndStillReachesTheCaller)
{
    struct Case {
        const char* name;
        std::function<void(ByteBuffer&)> access;
        Bytes after;
    };
    // get_int32 from 0 fails on its third byte, and a failed read changes nothing. set_uint32
    // big-endian writes 1 and 2 to bytes 0 and 1 before byte 2 throws, and set_all_uint16 writes
    // its first value fully before its second fails at byte 2.
    const Case cases[] = {
        {"get_int32", [](ByteBuffer& b) { b.get_int32(0, Endianness::Native); }, {0, 0, 0, 0}},
        {"get_uint8", [](ByteBuffer& b) { b.get_uint8(2); }, {0, 0, 0, 0}},
        {"set_uint32", [](ByteBuffer& b) { b.set_uint32(0, 0x01020304, Endianness::BigEndian); }, {1, 2, 0, 0}},
        {"set_all_uint16",
         [](ByteBuffer& b) { b.set_all_uint16(0, wrap_va_list<uint16_t>(0x0102, 0x0304), Endianness::BigEndian); },
         {1, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = std::make_shared<Unreadable>(4u);
        QuorvaleTests::LogCapture log;
        QuorvaleTests::expect_error<ElementError>([&] { c.access(*bytes); }, ElementError::Code::INVALID_CONVERSION,
                                                  "byte 2 is damaged");
        ASSERT_EQ(log.lines.size(), 1u);
        // The error is logged as uncaught with its message and still reaches the caller unchanged.
        EXPECT_NE(log.lines[0].find(": uncaught error: byte 2 is damaged (quorvale-element-error-quark, 0)"),
                  std::string::npos)
            << log.lines[0];
        EXPECT_EQ(bytes->to_array(), c.after);
    }
    // The bounds error is the accessors' own to report: it is not logged.
    auto bytes = std::make_shared<Unreadable>(4u);
    QuorvaleTests::LogCapture log;
    // Reading two bytes from 3 never touches byte 2: byte 3 is read and byte 4 is past the end, so
    // the IndexError is the one thrown.
    expect_index_error([&] { bytes->get_uint16(3, Endianness::Native); }, "Tried to access index 4 on a buffer of length 4");
    EXPECT_TRUE(log.lines.empty());
}
