// The class registry and the generic service factories over it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/class_registry.h"
#include "orvane/framework/factory.h"

namespace {

using engine::ClassArgs;
using engine::ClassRegistry;
using engine::ModuleBuilder;
using Orvane::Common::Impl::DefaultFactoryBase;

struct IGreeter {
    static constexpr std::string_view FullName = "Test.Api.IGreeter";
    virtual ~IGreeter() = default;
    virtual std::string Hello() const = 0;
};
// Its simple name, lower-cased to "nullgreeter", is the identifier that GreeterFactory reports for
// the null service.
struct NullGreeter : IGreeter {
    static constexpr std::string_view FullName = "Test.Api.NullGreeter";
    std::string Hello() const override { return "null"; }
};
// Registered with both constructors, so the greeting shows which one ran: "loud hello" without
// arguments, "loud " plus the given word with one.
struct LoudGreeter : IGreeter {
    static constexpr std::string_view FullName = "Test.Impl.LoudGreeter";
    LoudGreeter() = default;
    explicit LoudGreeter(std::string w) : word(std::move(w)) {}
    std::string Hello() const override { return "loud " + word; }
    std::string word = "hello";
};
// The '+' marks a nested class in the full name; the simple name starts after it, so the key is
// "quietgreeter".
struct QuietGreeter : IGreeter {
    static constexpr std::string_view FullName = "Test.Impl.Outer+QuietGreeter";
    std::string Hello() const override { return "quiet"; }
};
struct BrokenGreeter : IGreeter {
    static constexpr std::string_view FullName = "Test.Impl.BrokenGreeter";
    BrokenGreeter() { throw std::runtime_error("broken on purpose"); }
    std::string Hello() const override { return "never"; }
};
struct AbsentGreeter : IGreeter {  // its creator yields nothing
    static constexpr std::string_view FullName = "Test.Impl.AbsentGreeter";
    std::string Hello() const override { return "absent"; }
};
// Hello stays pure virtual, so the class cannot be instantiated and is registered without a
// constructor.
struct AbstractGreeter : IGreeter {
    static constexpr std::string_view FullName = "Test.Impl.AbstractGreeter";
};
struct Unrelated {
    static constexpr std::string_view FullName = "Test.Impl.Unrelated";
};
// Same simple name as NullGreeter once lower-cased, in another namespace.
struct OtherNullGreeter : IGreeter {
    static constexpr std::string_view FullName = "Other.NULLGREETER";
    std::string Hello() const override { return "other"; }
};

using Lister = std::function<void(ModuleBuilder&)>;
const Lister addNull = [](ModuleBuilder& m) { m.add<NullGreeter>().implements<IGreeter>().constructor<>(); };
const Lister addLoud = [](ModuleBuilder& m) {
    m.add<LoudGreeter>().implements<IGreeter>().constructor<>().constructor<std::string>();
};
const Lister addQuiet = [](ModuleBuilder& m) { m.add<QuietGreeter>().implements<IGreeter>().constructor<>(); };
const Lister addBroken = [](ModuleBuilder& m) { m.add<BrokenGreeter>().implements<IGreeter>().constructor<>(); };
const Lister addAbsent = [](ModuleBuilder& m) {
    m.add<AbsentGreeter>().implements<IGreeter>().creator([] { return std::shared_ptr<AbsentGreeter>(); });
};
// Three kinds of class that a factory table has to leave out: the interface itself, an abstract
// implementation, and a concrete class that does not implement the interface.
const Lister addNonServices = [](ModuleBuilder& m) {
    m.add<IGreeter>();
    m.add<AbstractGreeter>().implements<IGreeter>();
    m.add<Unrelated>().constructor<>();
};

// A registry of one module per lister, loaded in order.
std::unique_ptr<ClassRegistry> registryOf(std::initializer_list<Lister> modules) {
    auto r = std::make_unique<ClassRegistry>();
    int n = 0;
    // Names run M0, M1 and so on. They must differ, because load refuses a name that is already
    // loaded, and tests refer to them by these names.
    for (const Lister& l : modules) r->load("M" + std::to_string(n++), l);
    return r;
}

class GreeterFactory : public DefaultFactoryBase<IGreeter> {
public:
    // The base is constructed before _null, so the base constructor cannot rely on
    // GetNullIdentifier; the identifier is usable once construction has finished.
    explicit GreeterFactory(const ClassRegistry& r)
        : DefaultFactoryBase(r), _null(Orvane::Common::Impl::NullIdentifierOf<NullGreeter>()) {}
    std::string GetNullIdentifier() const override { return _null; }

private:
    std::string _null;
};

std::string keysOf(const GreeterFactory& f) {
    std::string out;
    for (const auto& [key, type] : f.Types()) out += (out.empty() ? "" : ",") + key;
    return out;
}

// What GetService made, or the message of what it threw.
std::string serve(GreeterFactory& f, std::optional<std::string_view> description, const ClassArgs& args = {}) {
    try {
        auto g = f.GetService(description, args);
        // A null service is a possible result, so it is turned into text instead of being
        // dereferenced.
        return g ? g->Hello() : "nullptr";
    } catch (const Orvane::Common::KeyNotFoundError& e) {
        return std::string("KeyNotFound: ") + e.what();
    } catch (const Orvane::Common::ArgumentNullError& e) {
        return std::string("ArgumentNull: ") + e.what();
    } catch (const engine::ClassCreationError&) {
        return "ClassCreationError";
    } catch (const std::runtime_error& e) {
        // Kept last, since an earlier handler for std::runtime_error would also take any of the
        // specific errors that derive from it and lose their prefix.
        return std::string("error: ") + e.what();
    }
}

TEST(ClassRegistry, NamesModulesAndCreation) {
    EXPECT_EQ(engine::simpleNameOf("Orvane.Ads.Api.NullAdNetwork"), "NullAdNetwork");
    EXPECT_EQ(engine::simpleNameOf("Test.Impl.Outer+QuietGreeter"), "QuietGreeter");
    EXPECT_EQ(engine::simpleNameOf("Plain"), "Plain");

    auto r = registryOf({addNonServices, addLoud});
    // The refused load returns false and adds no classes, so the module count below is still 2.
    EXPECT_FALSE(r->load("M0", addNull)) << "a module loads once";
    ASSERT_EQ(r->modules().size(), 2u);
    const auto& first = r->modules()[0].classes;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].fullName, "Test.Api.IGreeter");
    EXPECT_TRUE(first[0].isAbstract) << "interfaces count as abstract";
    EXPECT_TRUE(first[1].isAbstract);
    EXPECT_FALSE(first[2].isAbstract);

    const engine::RegisteredClass& loud = r->modules()[1].classes[0];
    EXPECT_EQ(loud.name, "LoudGreeter");
    EXPECT_TRUE(loud.implements("Test.Api.IGreeter"));
    // The string argument selects the second constructor. The created object comes back without
    // its concrete type, and as<IGreeter> gives the typed pointer.
    EXPECT_EQ(loud.as<IGreeter>(loud.create({std::string("there")}))->Hello(), "loud there");
    EXPECT_THROW(loud.create({42}), engine::ClassCreationError) << "no constructor takes an int";
    EXPECT_EQ(loud.as<Unrelated>(loud.create({})), nullptr) << "not an interface of the class";

    EXPECT_EQ(engine::typeNameOf(typeid(LoudGreeter), *r), "Test.Impl.LoudGreeter");
    // QuietGreeter is not in this registry, so the name comes from somewhere other than its
    // registration; the test asks only that it is not empty.
    EXPECT_NE(engine::typeNameOf(typeid(QuietGreeter), *r), "") << "unregistered types keep a name";
}

// The lister adds NullGreeter before it throws. Neither that class nor the module may remain, so a
// module is recorded only after its whole list has succeeded.
TEST(ClassRegistry, AModuleWhoseListFailsIsNotLoaded) {
    ClassRegistry r;
    EXPECT_THROW(r.load("Bad",
                        [](ModuleBuilder& m) {
                            addNull(m);
                            throw std::runtime_error("listing failed");
                        }),
                 std::runtime_error);
    EXPECT_FALSE(r.isLoaded("Bad"));
    EXPECT_TRUE(r.modules().empty());
}

// The classes of addNonServices are filtered out, and the rest keep their load order instead of
// being sorted. That order matters because "default" takes the first non-null entry.
TEST(Factory, TableKeepsConcreteImplementationsInLoadOrder) {
    auto r = registryOf({addNonServices, addQuiet, addNull, addLoud});
    GreeterFactory f(*r);
    EXPECT_EQ(keysOf(f), "quietgreeter,nullgreeter,loudgreeter");
}

// Keys are lower-cased simple names without the namespace, so Test.Api.NullGreeter and
// Other.NULLGREETER both become "nullgreeter". The clash is an error when the factory is
// constructed; neither class silently replaces the other.
TEST(Factory, DuplicateLowerCasedNamesFailConstruction) {
    auto r = registryOf(
        {addNull, [](ModuleBuilder& m) { m.add<OtherNullGreeter>().implements<IGreeter>().constructor<>(); }});
    try {
        GreeterFactory f(*r);
        FAIL() << "constructed";
    } catch (const Orvane::Common::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("nullgreeter"), std::string::npos) << e.what();
    }
}

TEST(Factory, GetAndLookup) {
    auto r = registryOf({addNull, addLoud});
    GreeterFactory f(*r);
    EXPECT_THROW(f.Get(std::nullopt, {}), Orvane::Common::ArgumentNullError);
    // The check above already proves that Get throws, so this block needs no FAIL and looks at the
    // message alone.
    try {
        f.Get(std::nullopt, {});
    } catch (const Orvane::Common::ArgumentNullError& e) {
        EXPECT_STREQ(e.what(), "description");
    }
    for (const char* id : {"NullGreeter", "nullgreeter", "NULLGREETER", "nUlLgReEtEr"})
        EXPECT_EQ(f.Get(id, {})->Hello(), "null") << id;
    try {
        f.Get("MissingOne", {});
        FAIL();
    } catch (const Orvane::Common::KeyNotFoundError& e) {
        // The message shows the identifier after lower-casing, not as the caller wrote it.
        EXPECT_STREQ(e.what(), "id : missingone");
    }
}

// The initializer_list only refers to its elements. They live as long as the array initialised
// with them, so a case copied out to outlive that array would be left with a dangling list.
struct SelectionCase {
    const char* name;
    std::initializer_list<Lister> modules;
    std::optional<std::string_view> description;
    ClassArgs args;
    std::string expected;
};

// With a single class in the table the description is ignored and the null identifier is looked
// up, so LoudGreeter alone fails even under its own id. With more classes, exactly "default" or ""
// takes the first non-null entry in table order, and other text is lower-cased and looked up as an
// id. "Default" is therefore an unknown id. A candidate that throws passes its error on, and one
// that yields nothing gives way to the null service, in both cases without trying LoudGreeter. A
// lookup by id has no such fallback and returns nullptr.
TEST(Factory, GetServiceSelection) {
    const SelectionCase cases[] = {
        {"only null: default", {addNull}, "default", {}, "null"},
        {"only null: empty", {addNull}, "", {}, "null"},
        {"only null: any id", {addNull}, "loudgreeter", {}, "null"},
        {"one non-null class: default", {addLoud}, "default", {}, "KeyNotFound: id : nullgreeter"},
        {"one non-null class: its own id", {addLoud}, "loudgreeter", {}, "KeyNotFound: id : nullgreeter"},
        {"default: first non-null in table order", {addNull, addQuiet, addLoud}, "default", {}, "quiet"},
        {"empty: first non-null", {addQuiet, addNull, addLoud}, "", {}, "quiet"},
        {"Default is not default", {addNull, addLoud}, "Default", {}, "KeyNotFound: id : default"},
        {"null id with others registered", {addLoud, addNull}, "nullgreeter", {}, "null"},
        {"by id, any case", {addNull, addLoud, addQuiet}, "QuietGreeter", {}, "quiet"},
        {"by id with parameters", {addNull, addLoud}, "loudgreeter", {std::string("you")}, "loud you"},
        {"default passes the parameters", {addNull, addLoud}, "default", {std::string("all")}, "loud all"},
        {"default creates without arguments", {addNull, addLoud}, "default", {}, "loud hello"},
        {"unknown id", {addNull, addLoud}, "nobody", {}, "KeyNotFound: id : nobody"},
        {"null description", {addNull, addLoud}, std::nullopt, {}, "ArgumentNull: description"},
        {"parameters no constructor takes", {addNull, addLoud}, "default", {1.5}, "ClassCreationError"},
        {"failing candidate propagates", {addNull, addBroken, addLoud}, "default", {}, "error: broken on purpose"},
        {"candidate yielding nothing: null service", {addNull, addAbsent, addLoud}, "default", {}, "null"},
        {"by id yielding nothing", {addNull, addAbsent}, "absentgreeter", {}, "nullptr"},
    };
    for (const SelectionCase& c : cases) {
        // Declared before the factory built on it, so it is destroyed after the factory.
        auto r = registryOf(c.modules);
        GreeterFactory f(*r);
        EXPECT_EQ(serve(f, c.description, c.args), c.expected) << c.name;
    }
}

}  // namespace
