// JSON documents: every value of a parsed text reads back; dropping a document leaves alone the
// values made elsewhere and the copies taken of its values, whatever the next document does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/json.h"

namespace {

using engine::json;
using engine::JsonDocument;

const std::string kLongPath = "sprites/kitchen/a_long_file_name.svg";  // beyond a short string's own storage

// An array of `count` objects named tag0, tag1, ..., each with a long string.
std::string objectsText(int count, const std::string& tag) {
    std::string s = "[";
    for (int i = 0; i < count; ++i)
        s += std::string(i ? "," : "") + R"({"name": ")" + tag + std::to_string(i) + R"(", "path": ")" + kLongPath +
             R"("})";
    return s + "]";
}

TEST(JsonDocument, ReadsBackEveryValueOfALargeText) {
    // Many blocks' worth of values, and one value (a 9 MiB string) larger than any block.
    const std::string big(9 << 20, 'x');
    const JsonDocument doc(R"({"list": )" + objectsText(5000, "n") + R"(, "big": ")" + big +
                           R"(", "n": -3, "f": 0.25, "t": true, "z": null})");
    const json& j = *doc;
    ASSERT_EQ(j["list"].size(), 5000u);
    EXPECT_EQ(j["list"][0]["name"], "n0");
    EXPECT_EQ(j["list"][4999]["name"], "n4999");
    EXPECT_EQ(j["list"][2500]["path"], kLongPath);
    EXPECT_EQ(j["big"].get<std::string>(), big);
    EXPECT_EQ(j["n"], -3);
    EXPECT_EQ(j["f"], 0.25);
    EXPECT_EQ(j["t"], true);
    EXPECT_TRUE(j["z"].is_null());
}

TEST(JsonDocument, CopiesAndValuesMadeElsewhereOutliveTheDocument) {
    std::optional<JsonDocument> first(std::in_place, objectsText(3000, "a"));
    const json copy = (**first)[1500];                    // a value taken out, as a reader may
    const json made = json::parse(objectsText(10, "m"));  // parsed apart, as a template is
    first.reset();
    const JsonDocument second(objectsText(3000, "b"));  // takes over the first one's memory
    EXPECT_EQ(copy["name"], "a1500");
    EXPECT_EQ(copy["path"], kLongPath);
    EXPECT_EQ(made[9]["name"], "m9");
    EXPECT_EQ((*second)[1500]["name"], "b1500");
}

TEST(JsonDocument, TextThatIsNoJsonThrowsAndHarmsNothingAfter) {
    EXPECT_THROW(JsonDocument(R"({"list": [1, 2, {"path": "sprites/kitchen/cut_short)"), json::parse_error);
    const json made = {{"path", kLongPath}};
    const JsonDocument next(objectsText(3000, "c"));
    EXPECT_EQ(made["path"], kLongPath);
    EXPECT_EQ((*next)[2999]["name"], "c2999");
}

TEST(JsonDocument, AMovedDocumentKeepsItsValuesBesideAnother) {
    JsonDocument a(objectsText(3000, "a"));
    const json* last = &(*a)[2999];
    const JsonDocument moved = std::move(a);
    const JsonDocument b(objectsText(3000, "b"));
    EXPECT_EQ(&(*moved)[2999], last) << "the values stay where they are";
    EXPECT_EQ((*last)["name"], "a2999");
    EXPECT_EQ((*b)[2999]["name"], "b2999");
}

}  // namespace
