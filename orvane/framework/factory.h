#pragma once
// Generic service factories over the class registry. A factory collects, when constructed, every
// concrete registered class that implements its service interface T, keyed by the lower-cased
// simple class name, and creates services from that table. Each family has a null class that
// DefaultFactoryBase falls back to.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "orvane/framework/errors.h"

namespace Orvane::Common::Impl {

// Identifier -> class, iterated in insertion order; entries are never removed.
class TypeTable {
public:
    using Entry = std::pair<std::string, const engine::RegisteredClass*>;
    // ArgumentError (duplicate key) when `key` is present already.
    void Add(std::string key, const engine::RegisteredClass* type);
    // The entry's class, or nullptr when `key` is absent.
    const engine::RegisteredClass* Find(std::string_view key) const;
    bool Contains(std::string_view key) const;
    std::size_t Count() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;  // the tables are a handful of entries: a scan beats hashing
};

std::string ToLower(std::string_view text);

// The null identifier of a family: its null class's simple name in lower case.
template <engine::NamedClass C>
std::string NullIdentifierOf() {
    return ToLower(engine::simpleNameOf(C::FullName));
}

}  // namespace Orvane::Common::Impl

namespace Orvane::Common::Api {

template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual const Impl::TypeTable& Types() const = 0;
    virtual std::shared_ptr<T> Get(std::optional<std::string_view> description, const engine::ClassArgs& objects) = 0;
};

}  // namespace Orvane::Common::Api

namespace Orvane::Common::Impl {

template <engine::NamedClass T>
class FactoryBase : public Api::IFactory<T> {
public:
    const TypeTable& Types() const override { return _types; }

    // Creates the class registered under `description` from `objects`; null when creation yields
    // nothing. Creation errors of the class pass through unchanged.
    std::shared_ptr<T> Get(std::optional<std::string_view> description, const engine::ClassArgs& objects) override {
        if (!description) throw ArgumentNullError("description");
        const engine::RegisteredClass* type = GetTypeToCreate(*description);
        if (!type) throw NullReferenceError("type");
        std::any made = type->create(objects);
        if (!made.has_value()) return nullptr;
        if (auto service = type->as<T>(made)) return service;
        throw InvalidCastError("Unable to cast object of type '" + type->fullName + "' to type '" +
                               std::string(T::FullName) + "'.");
    }

protected:
    FactoryBase() = default;

    virtual void GetTypes(const std::vector<engine::RegisteredClass>& classes) = 0;

    // Passes every module's class list, in load order, to GetTypes.
    void LoadTypes(const engine::ClassRegistry& registry) {
        _types = TypeTable();
        for (const engine::ClassModule& m : registry.modules()) GetTypes(m.classes);
    }

    // KeyNotFoundError "id : " + the lower-cased id when the table lacks it.
    const engine::RegisteredClass* GetTypeToCreate(std::string_view id) const {
        std::string key = ToLower(id);
        if (!_types.Contains(key)) throw KeyNotFoundError("id : " + key);
        return _types.Find(key);
    }

    TypeTable _types;
};

template <engine::NamedClass T>
class DefaultFactoryBase : public FactoryBase<T> {
public:
    static constexpr std::string_view Default = "default";

    virtual std::string GetNullIdentifier() const = 0;
    virtual std::string GetDefaultIdentifier() const { return std::string(Default); }

    // Fewer than two classes: the null service. "default" (exactly) or "": the first non-null
    // class in table order, or the null service when that creation yields nothing. Any other
    // description: that class, as Get does. Creation failures propagate; no fallback replaces them.
    virtual std::shared_ptr<T> GetService(std::optional<std::string_view> description,
                                          const engine::ClassArgs& parameters) {
        const std::string nullId = GetNullIdentifier();
        if (this->_types.Count() < 2) return this->Get(nullId, {});
        if (description && (*description == GetDefaultIdentifier() || description->empty())) {
            for (const auto& [key, type] : this->_types) {
                if (key == nullId) continue;
                if (auto service = this->Get(key, parameters)) return service;
                break;
            }
            return this->Get(nullId, {});
        }
        return this->Get(description, parameters);
    }

protected:
    // The table is filled here rather than in FactoryBase: a C++ base constructor would not reach
    // this GetTypes override.
    explicit DefaultFactoryBase(const engine::ClassRegistry& registry) { this->LoadTypes(registry); }

    // Keeps each concrete class implementing T, under its lower-cased simple name.
    void GetTypes(const std::vector<engine::RegisteredClass>& classes) override {
        for (const engine::RegisteredClass& c : classes)
            if (!c.isAbstract && c.implements(T::FullName)) this->_types.Add(ToLower(c.name), &c);
    }
};

}  // namespace Orvane::Common::Impl
