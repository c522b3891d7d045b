/*
 * Tests the BinaryData view that promotion puts over a plain byte sequence. Promoting wraps the
 * source lazily in a proxy and reads nothing. The view's text forms, slices, reads and copies then
 * work on the wrapped bytes, and it hashes and compares by content like a ByteBuffer. Most tests
 * build their data through data_of, which wraps a counting source so a test can also check how
 * many reads a step costs.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"
#include "ErrorExpectations.hpp"
#include "LogCapture.hpp"

#include <Quorvale/Quorvale.hpp>

#include <array>

using namespace Quorvale;
using Bytes = std::vector<uint8_t>;

namespace {

// A plain byte sequence, promoted to binary data: the registered view over it.
std::shared_ptr<BinaryData> data_of(Bytes bytes)
{
    // promote_to returns the proxy over the counting source rather than a copy of its bytes.
    return QuorvaleTests::counting<uint8_t>(std::move(bytes))->promote_to<BinaryData>();
}

} // namespace

TEST(BinaryData, PromotingAPlainByteSequenceGivesTheRegisteredView)
{
    auto source = QuorvaleTests::counting<uint8_t>({1, 2, 3});
    auto view = source->promote_to<BinaryData>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->get_type().name(), "QuorvaleBinaryDataPromotionImplementation");
    auto proxy = std::dynamic_pointer_cast<Proxy<uint8_t>>(view);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->get_inner(), source);
    // Promotion reads nothing: bytes are only pulled when to_array traverses the view on the next
    // line.
    EXPECT_EQ(source->reads, 0);
    EXPECT_EQ(view->to_array(), (Bytes{1, 2, 3}));

    // A view answers promotion for its inner sequence.
    auto again = view->promote_to<BinaryData>();
    // Promoting a view makes a new proxy instead of handing back the view itself, yet that proxy
    // wraps the original source, not the first view.
    EXPECT_NE(again, view);
    EXPECT_EQ(std::dynamic_pointer_cast<Proxy<uint8_t>>(again)->get_inner(), source);

    // A range of gint has the wrong element type, so promotion throws rather than returning null.
    QuorvaleTests::expect_error<PromotionError>(
        [] { iterate_range(0, 3, 1)->promote_to<BinaryData>(); }, PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE,
        "Enumerable has an element type of gint which cannot be wrapped by QuorvaleBinaryDataPromotionImplementation");

    auto unwrapped = std::make_shared<BinaryDataPromotionImplementation>();
    // Only unsigned char counts as a byte element; plain char is refused.
    EXPECT_TRUE(unwrapped->can_wrap(type_of<unsigned char>()));
    EXPECT_FALSE(unwrapped->can_wrap(type_of<char>()));
    EXPECT_EQ(unwrapped->wrap(source), unwrapped->passthrough());
    QuorvaleTests::LogCapture log;
    // A null argument is reported through the log as a failed assertion and gives null back
    // instead of throwing.
    EXPECT_EQ(unwrapped->adhere(nullptr), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "Quorvale::BinaryDataPromotionImplementation::adhere: assertion 'enumerable != NULL' failed"});
}

TEST(BinaryData, TextForms)
{
    // Each byte gives two lowercase digits with its leading zero kept, so 0x0a is "0a"; empty data
    // gives an empty string.
    const std::vector<std::pair<Bytes, std::string>> hex{
        {{0x0a, 0xbc}, "0abc"}, {{0x01, 0x23}, "0123"}, {{0x00}, "00"}, {{}, ""}, {{0xff, 0x10}, "ff10"}};
    for (const auto& [bytes, text] : hex) {
        SCOPED_TRACE(text);
        EXPECT_EQ(data_of(bytes)->to_hex(), text);
    }

    EXPECT_EQ(data_of({})->to_base64(), "");
    // Four bytes fill one three-byte group with one byte left over, hence the two padding
    // characters.
    EXPECT_EQ(data_of({'a', 'b', 'c', 'd'})->to_base64(), "YWJjZA==");

    // With true the text carries a trailing NUL, so its length is one more than the byte count,
    // even for empty data.
    EXPECT_EQ(data_of({'a', 'b'})->to_raw_string(true), std::string("ab\0", 3));
    EXPECT_EQ(data_of({'a', 'b'})->to_raw_string(false), "ab");
    EXPECT_EQ(data_of({})->to_raw_string(true), std::string("\0", 1));
    EXPECT_EQ(data_of({})->to_raw_string(false), "");
    // The text keeps the embedded zero, but c_str stops at it, so only "a" is seen.
    EXPECT_STREQ(data_of({'a', 0, 'b'})->to_raw_string(true).c_str(), "a");

    EXPECT_EQ(data_of({5, 6})->to_bytes(), (Bytes{5, 6}));

    // The default text of a binary-data element, whatever its class.
    EXPECT_EQ(Operators::stringify<std::shared_ptr<BinaryData>>()(data_of({0x0a, 0xbc})), "0x0abc");
    EXPECT_EQ(Operators::stringify<std::shared_ptr<DataStructures::ByteBuffer>>()(
                  std::make_shared<DataStructures::ByteBuffer>(Bytes{0xff})),
              "0xff");
}

TEST(BinaryData, SliceSkipAndTakeGiveBinaryData)
{
    auto source = QuorvaleTests::counting<uint8_t>({1, 2, 3, 4, 5});
    auto data = source->promote_to<BinaryData>();
    std::shared_ptr<BinaryData> slice = data->slice(2, 4);
    // Slicing is lazy too: the source has still not been read.
    EXPECT_EQ(source->reads, 0);
    EXPECT_EQ(slice->get_type().name(), "QuorvaleBinaryDataPromotionImplementation");
    EXPECT_EQ(slice->to_array(), (Bytes{3, 4}));
    // An end below the start does not give an empty slice: from index 4 of five bytes it gives the
    // last byte.
    EXPECT_EQ(data->slice(4, 2)->to_array(), (Bytes{5}));
    // A start past the end gives empty data rather than an error.
    EXPECT_EQ(data->slice(9, 12)->to_array(), Bytes{});
    // The inner slice is {2, 3}; the outer end of 5 is clamped to that length, so starting at 1
    // leaves only 3.
    EXPECT_EQ(data->slice(1, 3)->slice(1, 5)->to_hex(), "03");

    std::shared_ptr<BinaryData> skipped = data->skip(3);
    std::shared_ptr<BinaryData> taken = data->take(2);
    EXPECT_EQ(skipped->to_hex(), "0405");
    EXPECT_EQ(taken->to_hex(), "0102");

    // A slice reads its source afresh on every traversal.
    auto buffer = std::make_shared<DataStructures::ByteBuffer>(Bytes{1, 2, 3});
    auto middle = buffer->slice(1, 2);
    // slice(1, 2) covers index 1 only, the very slot this write replaces after the slice was made.
    buffer->set(1, 9);
    EXPECT_EQ(middle->to_array(), (Bytes{9}));
}

TEST(BinaryData, ReadsAndCopiesOut)
{
    auto data = data_of({1, 2, 3});
    // read copies into a new ByteBuffer and clamps the amount: from index 1 only two of the three
    // bytes are left.
    auto read = data->read(1, 100);
    EXPECT_EQ(read->get_type().name(), "QuorvaleDataStructuresByteBuffer");
    EXPECT_EQ(read->to_array(), (Bytes{2, 3}));
    // A start equal to the length gives an empty buffer, not an error.
    EXPECT_EQ(data->read(3, 1)->get_length(), 0u);
    EXPECT_EQ(data->to_byte_buffer()->to_array(), (Bytes{1, 2, 3}));

    std::array<uint8_t, 4> memory{};
    // write_to copies as many bytes as both the data and the span hold, here two, and returns that
    // count.
    EXPECT_EQ(data->write_to(std::span(memory).first(2)), 2u);
    EXPECT_EQ(memory, (std::array<uint8_t, 4>{1, 2, 0, 0}));
    // Clearing and writing again shows the second call writes the same two bytes and leaves the
    // rest alone.
    memory.fill(0);
    EXPECT_EQ(data->write_to(std::span(memory).first(2)), 2u);
    EXPECT_EQ(memory, (std::array<uint8_t, 4>{1, 2, 0, 0}));
    // A four-byte span takes all three bytes; the fourth stays zero.
    EXPECT_EQ(data->write_to(memory), 3u);
    EXPECT_EQ(memory, (std::array<uint8_t, 4>{1, 2, 3, 0}));
    EXPECT_EQ(data->write_to({}), 0u);
}

TEST(BinaryData, ViewHashesAndComparesByBytes)
{
    // 5381 is the djb2 start value, so empty data hashes to it; for "abc" it runs 5381·33+97 =
    // 177670, ·33+98 = 5863208, ·33+99 = 193485963.
    EXPECT_EQ(data_of({})->hash_code(), 5381u);
    EXPECT_EQ(data_of({'a', 'b', 'c'})->hash_code(), 193485963u);
    auto buffer = DataStructures::ByteBuffer::new_from_byte_array(Bytes{'a', 'b', 'c'});
    // Equality is by bytes across classes: a view equals a ByteBuffer with the same contents.
    EXPECT_TRUE(data_of({'a', 'b', 'c'})->equals(buffer));
    EXPECT_FALSE(data_of({'a', 'b'})->equals(buffer));
    // Default operators use the view's own hash and equality.
    EXPECT_EQ(Operators::hash<std::shared_ptr<BinaryData>>()(data_of({'a', 'b', 'c'})), 193485963u);
}
