// The feature examples (assets/examples): every scene of their build list plays its own script
// (assets/examples/scripts/<Scene>.txt) to the end, so an example that stops working, or a new
// one without a script, fails here by name.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/e2e.h"

namespace {

const std::string kExamples = COOKLING_ASSETS_DIR "/examples";

std::vector<std::string> exampleScenes() {
    std::ifstream in(kExamples + "/scenes/build.json");
    return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

}  // namespace

TEST(Examples, EveryExamplePlaysItsScript) {
    const auto scenes = exampleScenes();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        const std::string script = kExamples + "/scripts/" + scene + ".txt";
        ASSERT_TRUE(std::filesystem::is_regular_file(script)) << "every example has a script: " << script;
        auto dir = e2e::freshDir("example-" + scene);
        auto r = e2e::cookling(dir, {"--headless", "--data", kExamples, "--scene", scene, "--script", script});
        EXPECT_EQ(r.code, 0) << r.err;
    }
}
