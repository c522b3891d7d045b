/*
 * Tests how promote_to and assert_promotion turn a sequence into a requested type. A sequence that
 * already is that type comes back as itself. Otherwise the view class registered for the type with
 * register_promotion wraps the sequence. Words and WordsView form a registered interface and its
 * view, Unregistered has no registration, and Reports is registered to NotAView, which is no
 * Promotion. expect_promotion_error checks the code and text of each thrown failure, and the death
 * tests check that assert_promotion ends the process with a message naming the source type.
 */
#include <gtest/gtest.h>

#include "CountingSource.hpp"

using namespace Quorvale;
using QuorvaleTests::counting;

namespace {

// A view of sequences of texts, reachable through the interface it implements.
class Words : public virtual Enumerable<std::string> {
public:
    QUORVALE_TYPE("Words", Enumerable<std::string>)
};

// The view is a Proxy over texts that also implements Words and Promotion, so one object can be
// found through the registry and returned as the requested interface.
class WordsView : public Proxy<std::string>, public Words, public Promotion {
public:
    QUORVALE_TYPE("WordsView", Proxy<std::string>, Words, Promotion)

    bool can_wrap(const Type& elements) override { return elements.is_a(type_of<std::string>()); }
    // Stores the given sequence as the inner one and returns this same object, so each wrap needs
    // a fresh WordsView; the dynamic cast gives null when the object is no Enumerable of texts.
    std::shared_ptr<Object> wrap(const std::shared_ptr<Object>& enumerable) override
    {
        set_inner(std::dynamic_pointer_cast<Enumerable<std::string>>(enumerable));
        return shared_from(this);
    }
};

class Unregistered : public virtual Enumerable<std::string> {
public:
    QUORVALE_TYPE("Unregistered", Enumerable<std::string>)
};

// A requested type registered to a class that is no view.
class Reports : public virtual Enumerable<std::string> {
public:
    QUORVALE_TYPE("Reports", Enumerable<std::string>)
};

// Registered for Reports below but not derived from Promotion, which gives the "does not
// implement" failure.
class NotAView : public Object {
public:
    QUORVALE_TYPE("NotAView", Object)
};

// Runs promote and fails the test if it returns; any other exception type is not caught here and
// reaches gtest.
template <class F> void expect_promotion_error(F&& promote, PromotionError::Code code, const std::string& message)
{
    try {
        promote();
        ADD_FAILURE() << "the promotion succeeded";
    } catch (const PromotionError& error) {
        EXPECT_EQ(error.error_code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace

TEST(Promotion, ASequenceThatIsTheRequestedTypeIsItsOwnView)
{
    auto source = counting<std::string>({"a"});
    auto same = source->promote_to<QuorvaleTests::CountingSource<std::string>>();
    EXPECT_EQ(same, source);
    // The cast to the Enumerable base is needed for the comparison because, with virtual bases,
    // that subobject's address can differ from the source's own address.
    EXPECT_EQ(source->promote_to<Enumerable<std::string>>().get(), static_cast<Enumerable<std::string>*>(source.get()));
}

TEST(Promotion, TheRegistryGivesTheViewOfAnInterface)
{
    register_promotion<Words, WordsView>();
    auto source = counting<std::string>({"a", "b"});
    auto words = source->promote_to<Words>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->get_type().name(), "WordsView");
    // The count passes through the proxy to the two-element source, so it is 2.
    EXPECT_EQ(words->count(), 2u);
    EXPECT_EQ(source->assert_promotion<Words>()->get_type().name(), "WordsView");

    // Promoting the view promotes its inner sequence: a new view over the same source.
    auto again = words->promote_to<WordsView>();
    // Promoting a view to its own class builds a second WordsView rather than returning the first
    // one.
    EXPECT_NE(again.get(), dynamic_cast<WordsView*>(words.get()));
    // The new view wraps the original source, not the first view, so promotion unwraps a view's
    // inner sequence before wrapping it again.
    EXPECT_EQ(again->get_inner().get(), static_cast<Enumerable<std::string>*>(source.get()));

    // A view whose inner sequence already is the requested type gives that sequence.
    EXPECT_EQ(words->promote_to<QuorvaleTests::CountingSource<std::string>>(), source);
}

TEST(Promotion, FailuresCarryTheirCodesAndTexts)
{
    // The source is empty, so the failure depends only on the requested type.
    expect_promotion_error([] { counting<std::string>({})->promote_to<Unregistered>(); },
                           PromotionError::Code::INVALID_PROMOTION_TYPE,
                           "Promotion type Unregistered is not instansiatable.");
    // The registration is made inside this test, before the promotion that relies on it.
    register_promotion<Reports, NotAView>();
    expect_promotion_error([] { counting<std::string>({})->promote_to<Reports>(); },
                           PromotionError::Code::INVALID_PROMOTION_TYPE,
                           "Promotion type NotAView does not implement Quorvale.Promotion.");
    // The int elements fail can_wrap even though WordsView itself is a concrete Promotion class.
    expect_promotion_error([] { counting<int>({})->promote_to<WordsView>(); },
                           PromotionError::Code::INCOMPATIBLE_ELEMENT_TYPE,
                           "Enumerable has an element type of gint which cannot be wrapped by WordsView");
}

TEST(PromotionDeathTest, AssertPromotionEndsTheProcessOnFailure)
{
    EXPECT_DEATH(counting<std::string>({})->assert_promotion<Unregistered>(),
                 "Enumerable:595: Cannot promote type CountingSource to Unregistered: Promotion type "
                 "Unregistered is not instansiatable.");
}

TEST(PromotionDeathTest, AssertPromotionOfAViewNamesItsInnerSequence)
{
    auto view = std::make_shared<WordsView>();
    view->wrap(counting<std::string>({}));
    // The message names CountingSource, not WordsView, so assert_promotion on a view reports its
    // inner sequence's type.
    EXPECT_DEATH(view->assert_promotion<Unregistered>(), "Enumerable:595: Cannot promote type CountingSource to Unregistered");
}
