/*
 * Taps items into the row of collected items in a running level and checks their order, the
 * removal of a triple, the fail windows of a full row and the return of items to the field. Tests
 * write rows as letters: Tap collects the items, Keys turns the expected letters into kinds, and
 * RowKeys gives the row to compare. The letters follow the kinds of the current board, so an
 * expected row has to be translated before a match changes that board. Delayed effects appear only
 * after Step has run enough frames.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Services/GameLogic.h"
#include "tests/game/support/LevelTest.h"

#include <gmock/gmock.h>
#include <map>

namespace {

using testing::ElementsAreArray;

class Row : public TestSupport::LevelTest {
protected:
    // Taps items by letter: A is the level's first kind, B the second, and so on.
    void Tap(const std::string& letters) {
        // The order of the letters is the order of the taps, so "ABA" collects an A, a B and then
        // another A.
        for (const char letter : letters) {
            Collector().Add(FreeItem(Kind(letter)));
        }
    }
    [[nodiscard]] std::string Kind(char letter) const {
        // The letter becomes an index: 'C' - 'A' is 2, the third kind. A letter beyond the level's
        // kinds makes at() throw, which fails the test at once.
        return Kinds().at(static_cast<std::size_t>(letter - 'A'));
    }
    [[nodiscard]] std::vector<std::string> Keys(const std::string& letters) const {
        std::vector<std::string> keys;
        for (const char letter : letters) {
            keys.push_back(Kind(letter));
        }
        return keys;
    }
};

TEST_F(Row, AnItemGoesNextToItsEqualsAndATripleLeavesATenthOfASecondLater) {
    const struct {
        const char* taps;
        const char* row;          // right after the last tap
        const char* rowAfterward; // 0.2 s later
    } cases[] = {
        {"ABCB", "ABBC", "ABBC"},
        {"ABA", "AAB", "AAB"},
        {"AABA", "AAAB", "B"},
        {"ABCDAB", "AABBCD", "AABBCD"},
    };
    StartFirstLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        // Playing the level again gives each case an empty row and a full board, so one case's
        // items can't complete another's triple.
        PlayLevel(1);
        Logic().SetCurTimer(100.0F);
        // Items in the row still count as being on the board, so "ABCB" leaves this number
        // unchanged and only a triple lowers it, by 3.
        const std::size_t onBoard = Items().AllModels().size();
        // Letters name kinds by the board's order, which a match changes: they are read before.
        const auto row = Keys(c.row);
        const auto rowAfterward = Keys(c.rowAfterward);
        Tap(c.taps);
        EXPECT_THAT(RowKeys(), ElementsAreArray(row));
        // The row is held twice, in the collector's list and in the cells, and both must name the
        // same model at each index.
        for (std::size_t j = 0; j < Collector().CollectedModels().size(); ++j) {
            EXPECT_EQ(Cells()[j]->CurrentModel(), Collector().CollectedModels()[j]) << "cell " << j;
        }
        // The case itself tells whether a match happened: "AAAB" turning into "B" did lose a
        // triple, while "ABBC" staying "ABBC" did not.
        const bool matched = std::string(c.row) != c.rowAfterward;
        EXPECT_FLOAT_EQ(Logic().CurTimer(), matched ? 103.0F : 100.0F)
            << "a match adds three seconds at once";
        // Three frames end before the triple's delay is over; the ten further down carry the game
        // past it.
        Step(3);
        EXPECT_THAT(RowKeys(), ElementsAreArray(row)) << "the triple stays a moment";
        Step(10);
        EXPECT_THAT(RowKeys(), ElementsAreArray(rowAfterward));
        EXPECT_EQ(Collector().CollectedModels().size(), std::string(c.rowAfterward).size());
        EXPECT_EQ(Items().AllModels().size(), onBoard - (matched ? 3 : 0)) << "matched items leave the board";
        EXPECT_EQ(World().FindObjectsOfType<GameLogic::Model>().size(), onBoard - (matched ? 3 : 0));
    }
}

// The ABCB row above, as a player sees it: the second B moves the C one cell to the right.
TEST_F(Row, ReLayingMovesTheItemsThatFollowOneCellOn) {
    StartFirstLevel();
    Tap("AB");
    // B is held by reference while it is second. After the next tap the row is AAB, so the same
    // model must be found at index 2.
    const Engine::Ref<GameLogic::Model> b = Collector().CollectedModels()[1];
    EXPECT_EQ(Cells()[1]->CurrentModel(), b);
    Tap("A");
    EXPECT_EQ(Cells()[2]->CurrentModel(), b) << "the item of the second cell is in the third";
    // The model's own parent field and the transform hierarchy must both follow the move to the
    // new cell.
    EXPECT_EQ(b->parent, Cells()[2]);
    EXPECT_TRUE(b->GetTransform().IsChildOf(Cells()[2]->GetTransform()));
}

TEST_F(Row, AFullRowAfterANonMatchingItemOpensTheFirstFailWindowThenTheSecond) {
    StartFirstLevel();
    PlayLevel(19);
    // Seven different kinds fill the row without a triple. With fewer, Kind('G') would throw
    // further down.
    ASSERT_GE(Kinds().size(), 7U);
    EXPECT_FALSE(Cells().back()->IsOpened()) << "the extra cell is closed";
    Tap("ABCDEF");
    // Six items leave one place, so seven cells count as usable while the extra one is closed.
    EXPECT_EQ(Holder().CountOfFreeHolders(), 1);
    EXPECT_EQ(TopmostWindowName(), "");
    Tap("G");
    EXPECT_EQ(RowKeys().size(), 7U) << "the seventh item is placed";
    EXPECT_FALSE(Holder().CheckFreePlace());
    Step(40);
    EXPECT_EQ(TopmostWindowName(), "FirstFailWindow");

    // A continue puts the last three back; filling the row again in the same attempt is the second failure.
    Windows().CloseTopmostWindow({});
    Step(30);
    const auto returned = Holder().ReturnLastModels();
    // ReturnLastModels empties the cells, and the same models must then leave the collector's list
    // too, so that ABCDEFG becomes ABCD in both.
    Collector().RemoveModels(returned);
    EXPECT_THAT(RowKeys(), ElementsAreArray(Keys("ABCD")));
    Tap("EFG");
    Step(40);
    EXPECT_EQ(TopmostWindowName(), "SecondFailWindow");

    // A new attempt starts with its own first failure.
    Windows().CloseTopmostWindow({});
    Step(30);
    PlayLevel(19);
    Tap("ABCDEFG");
    Step(40);
    EXPECT_EQ(TopmostWindowName(), "FirstFailWindow");
}

TEST_F(Row, ReturnLastModelsPutsTheRightmostThreeBackOnTheFieldTappableAndFullSize) {
    StartFirstLevel();
    PlayLevel(19);
    Tap("ABCDE");
    // This is a copy, so its indices keep describing the row ABCDE after the return. The models
    // come back from the right: E, D, then C.
    const auto row = Collector().CollectedModels();
    const auto returned = Holder().ReturnLastModels();
    ASSERT_EQ(returned.size(), 3U);
    EXPECT_EQ(returned[0], row[4]);
    EXPECT_EQ(returned[1], row[3]);
    EXPECT_EQ(returned[2], row[2]);
    EXPECT_THAT(RowKeys(), ElementsAreArray(Keys("AB"))) << "the cells let them go";
    for (const auto& model : returned) {
        const Engine::Transform& transform = model->GetTransform();
        EXPECT_EQ(transform.Parent(), nullptr) << "a root object of the scene";
        EXPECT_EQ(model->parent, nullptr);
        EXPECT_EQ(model->GetGameObject().Layer(), GameLogic::Model::FieldLayer);
        // A body that physics moves and an enabled collider are what let the item fall and be
        // tapped again.
        EXPECT_FALSE(model->GetComponent<Engine::Rigidbody>()->IsKinematic());
        EXPECT_TRUE(model->GetComponent<Engine::MeshCollider>()->Enabled());
        const Engine::Vector3 at = transform.Position();
        EXPECT_FLOAT_EQ(at.y, 4.0F);
        EXPECT_TRUE(at.x == 0.0F || at.x == 1.0F) << at.x;
        EXPECT_TRUE(at.z == 0.0F || at.z == 1.0F) << at.z;
        EXPECT_EQ(transform.LocalRotation(), Engine::IdentityRotation());
    }
    Step(30);
    for (const auto& model : returned) {
        EXPECT_LT(model->GetTransform().Position().y, 3.5F) << "it falls";
        EXPECT_EQ(model->GetTransform().LocalScale(), model->CachingScale()) << "back to its size in 0.3 s";
    }
}

// In "ABB" the pair wins over the earlier A, and "CAB" has no pair, so the leftmost item decides,
// not the board's first kind. An empty row gives no kind.
TEST_F(Row, TheKindToCompleteIsTheFirstWithTwoInTheRowElseTheFirst) {
    const struct {
        const char* taps;
        std::optional<char> kind;
    } cases[] = {{"ABB", 'B'}, {"ABC", 'A'}, {"", std::nullopt}, {"CAB", 'C'}, {"ABCA", 'A'}};
    StartFirstLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        PlayLevel(1);
        Tap(c.taps);
        const auto kind = Collector().CheckEqualSelectedModels();
        if (c.kind) {
            // None of the cases makes a triple, so the letters still name the same kinds after the
            // taps.
            EXPECT_EQ(kind, Kind(*c.kind));
        } else {
            EXPECT_FALSE(kind);
        }
    }
}

} // namespace
