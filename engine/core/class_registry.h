#pragma once
// The class registry: every class that the loaded code modules publish, with its names, the
// interfaces it implements, its abstract flag and a way to create it from an argument list.
// Code that picks implementations at run time (service factories) walks it instead of naming
// classes. Modules register explicitly, once each, through a function that lists their classes
// in declaration order; nothing relies on static initialisers, which a linker drops from static
// libraries. Main thread only.
#include <any>
#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using ClassArgs = std::vector<std::any>;

// No constructor of a class accepts the given argument list.
class ClassCreationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A registered class announces its full, "."-separated name as `static constexpr std::string_view
// FullName`, e.g. "Orvane.Ads.Api.NullAdNetwork" (a nested class: "Outer+Inner").
template <class T>
concept NamedClass = requires {
    { T::FullName } -> std::convertible_to<std::string_view>;
};

// The simple name: the full name without namespace and enclosing classes.
std::string_view simpleNameOf(std::string_view fullName);

struct RegisteredClass {
    struct Interface {
        std::string fullName;
        std::type_index type;
        std::any (*upcast)(const std::any& instance);  // shared_ptr<class> -> shared_ptr<interface>
    };
    struct Constructor {
        std::function<bool(const ClassArgs&)> accepts;
        std::function<std::any(const ClassArgs&)> create;  // an empty result means "nothing"
    };

    std::string name;      // simple name
    std::string fullName;  // namespace-qualified
    std::type_index type;
    bool isAbstract = false;
    std::vector<Interface> interfaces;
    std::vector<Constructor> constructors;

    bool implements(std::string_view interfaceFullName) const;
    // The first constructor that accepts `args` creates a std::shared_ptr of the class, or nothing;
    // when none accepts them, ClassCreationError. Exceptions of the constructor pass through.
    std::any create(const ClassArgs& args) const;
    // The instance made by create() seen as interface I (or as the class itself); null when the
    // class does not implement I.
    template <class I>
    std::shared_ptr<I> as(const std::any& instance) const;
};

// Lists the classes of one module, in declaration order.
class ModuleBuilder {
public:
    template <NamedClass C>
    class ClassBuilder {
    public:
        explicit ClassBuilder(RegisteredClass& info) : info_(&info) {}
        // Declares the interfaces (by their own FullName) that the class implements.
        template <NamedClass... I>
        ClassBuilder& implements() {
            (add<I>(), ...);
            return *this;
        }
        // A constructor taking exactly these argument types (compared exactly, no conversions).
        template <class... A>
        ClassBuilder& constructor() {
            static_assert(std::is_constructible_v<C, A...>);
            return creator<A...>([](A... a) { return std::make_shared<C>(std::move(a)...); });
        }
        // A creation function that may return null ("nothing").
        template <class... A, class F>
        ClassBuilder& creator(F fn) {
            info_->constructors.push_back({[](const ClassArgs& args) { return accepts<A...>(args); },
                                           [fn](const ClassArgs& args) -> std::any {
                                               std::shared_ptr<C> made =
                                                   call<A...>(fn, args, std::index_sequence_for<A...>{});
                                               return made ? std::any(std::move(made)) : std::any();
                                           }});
            return *this;
        }

    private:
        template <class I>
        void add() {
            static_assert(std::is_base_of_v<I, C>, "a class implements only its own bases");
            info_->interfaces.push_back({std::string(I::FullName), typeid(I), [](const std::any& a) {
                                             return std::any(
                                                 std::shared_ptr<I>(std::any_cast<const std::shared_ptr<C>&>(a)));
                                         }});
        }
        template <class... A>
        static bool accepts(const ClassArgs& args) {
            if (args.size() != sizeof...(A)) return false;
            [[maybe_unused]] std::size_t i = 0;
            return ((args[i++].type() == typeid(A)) && ...);
        }
        template <class... A, class F, std::size_t... N>
        static std::shared_ptr<C> call(F& fn, [[maybe_unused]] const ClassArgs& args, std::index_sequence<N...>) {
            return fn(std::any_cast<const A&>(args[N])...);
        }
        RegisteredClass* info_;
    };

    template <NamedClass C>
    ClassBuilder<C> add() {
        classes_.push_back({std::string(simpleNameOf(C::FullName)),
                            std::string(C::FullName),
                            typeid(C),
                            std::is_abstract_v<C>,
                            {},
                            {}});
        return ClassBuilder<C>(classes_.back());
    }

private:
    friend class ClassRegistry;
    std::deque<RegisteredClass> classes_;  // a deque keeps builders' references valid while adding
};

struct ClassModule {
    std::string name;
    std::vector<RegisteredClass> classes;  // in declaration order
};

class ClassRegistry {
public:
    // The process-wide registry.
    static ClassRegistry& global();

    // Loads a module: runs `list` to collect its classes and appends it after the modules loaded
    // before. A module of the same name that is already loaded is not loaded again (false).
    bool load(std::string_view moduleName, const std::function<void(ModuleBuilder&)>& list);
    bool isLoaded(std::string_view moduleName) const;

    const std::deque<ClassModule>& modules() const { return modules_; }  // in load order
    // The class whose C++ type is `type`, or null when no loaded module lists it.
    const RegisteredClass* find(std::type_index type) const;

private:
    std::deque<ClassModule> modules_;  // a deque: class addresses stay valid as modules are added
};

// The text form of an object: the full name of its dynamic class when registered, else the
// compiler's name for the type.
std::string typeNameOf(const std::type_info& type, const ClassRegistry& registry = ClassRegistry::global());

template <class I>
std::shared_ptr<I> RegisteredClass::as(const std::any& instance) const {
    if (!instance.has_value()) return nullptr;
    if (auto* self = std::any_cast<std::shared_ptr<I>>(&instance)) return *self;
    for (const Interface& i : interfaces)
        if (i.type == typeid(I)) return std::any_cast<std::shared_ptr<I>>(i.upcast(instance));
    return nullptr;
}

}  // namespace engine
