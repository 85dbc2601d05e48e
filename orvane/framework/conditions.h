#pragma once
// Comparison by an operator chosen at run time, condition objects that evaluate later, a builder
// for them, dispatch to one of two actions or commands, and the fluent When for builders.
#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "orvane/framework/errors.h"

namespace Orvane::Common::Api {

enum class EqualityOperator : std::int32_t {
    Equal = 0,
    NotEqual = 1,
    GreaterThan = 2,
    LessThan = 3,
    GreaterThanOrEqual = 4,
    LessThanOrEqual = 5
};
enum class MathematicalOperator : std::int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };
enum class BitwiseOperator : std::int32_t { Not = 0, Or = 1, And = 2, Xor = 3 };

template <class T>
class IEquality {
public:
    virtual ~IEquality() = default;
    virtual bool Equal(const T& value1, const T& value2) const = 0;
    virtual bool NotEqual(const T& value1, const T& value2) const = 0;
    virtual bool GreaterThan(const T& value1, const T& value2) const = 0;
    virtual bool LessThan(const T& value1, const T& value2) const = 0;
    virtual bool GreaterThanOrEqual(const T& value1, const T& value2) const = 0;
    virtual bool LessThanOrEqual(const T& value1, const T& value2) const = 0;
    virtual bool Check(EqualityOperator type, const T& value1, const T& value2) const = 0;
};

class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool Check() const = 0;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

// IBuilder<> has no operations; IBuilder<T> adds Build.
template <class T = void>
class IBuilder;
template <>
class IBuilder<void> {
public:
    virtual ~IBuilder() = default;
};
template <class T>
class IBuilder : public IBuilder<void> {
public:
    virtual T Build() = 0;
};

}  // namespace Orvane::Common::Api

namespace Orvane::Common::Impl {

// Compares with the type's own three-way ordering, once per call. Unordered values (NaN) are
// only ever NotEqual.
template <class T>
requires requires(const T& a, const T& b) { a <=> b; }
class EqualityComparer : public Api::IEquality<T> {
public:
    bool Equal(const T& a, const T& b) const override { return (a <=> b) == 0; }
    bool NotEqual(const T& a, const T& b) const override { return (a <=> b) != 0; }
    bool GreaterThan(const T& a, const T& b) const override { return (a <=> b) > 0; }
    bool LessThan(const T& a, const T& b) const override { return (a <=> b) < 0; }
    bool GreaterThanOrEqual(const T& a, const T& b) const override { return (a <=> b) >= 0; }
    bool LessThanOrEqual(const T& a, const T& b) const override { return (a <=> b) <= 0; }

    // Any operator value outside NotEqual..LessThanOrEqual compares for equality.
    bool Check(Api::EqualityOperator type, const T& a, const T& b) const override {
        using enum Api::EqualityOperator;
        switch (type) {
        case NotEqual:
            return this->NotEqual(a, b);
        case GreaterThan:
            return this->GreaterThan(a, b);
        case LessThan:
            return this->LessThan(a, b);
        case GreaterThanOrEqual:
            return this->GreaterThanOrEqual(a, b);
        case LessThanOrEqual:
            return this->LessThanOrEqual(a, b);
        default:
            return this->Equal(a, b);
        }
    }
};

template <class T>
class Condition : public Api::ICondition {
public:
    explicit Condition(std::shared_ptr<const Api::IEquality<T>> equality) : _equality(std::move(equality)) {}
    void SetType(Api::EqualityOperator type) { _type = type; }
    void SetValue1(T value) { _value1 = std::move(value); }
    void SetValue2(T value) { _value2 = std::move(value); }
    bool Check() const override { return _equality->Check(_type, _value1, _value2); }

private:
    std::shared_ptr<const Api::IEquality<T>> _equality;
    Api::EqualityOperator _type = Api::EqualityOperator::Equal;
    T _value1{};
    T _value2{};
};

// Holds one condition; every WithEquality changes it, also after it has been built.
class ConditionBuilder : public Api::IBuilder<> {
public:
    ConditionBuilder();
    ConditionBuilder& WithEquality(Api::EqualityOperator type, int value1, int value2);
    std::shared_ptr<Api::ICondition> Build() const { return _condition; }

private:
    std::shared_ptr<const Api::IEquality<int>> _equality;
    std::shared_ptr<Condition<int>> _condition;
};

class IConditionResult {
public:
    virtual ~IConditionResult() = default;
    virtual void Result(const Api::ICondition& condition, const std::function<void()>& isTrue,
                        const std::function<void()>& isFalse) const = 0;
    virtual void Result(const Api::ICondition& condition, Api::ICommand& isTrue, Api::ICommand& isFalse) const = 0;
};

// Checks the condition once and runs the chosen branch. Both actions must be present
// (ArgumentNullError naming the absent one), whichever is chosen.
class ConditionResult : public IConditionResult {
public:
    void Result(const Api::ICondition& condition, const std::function<void()>& isTrue,
                const std::function<void()>& isFalse) const override;
    void Result(const Api::ICondition& condition, Api::ICommand& isTrue, Api::ICommand& isFalse) const override;
};

}  // namespace Orvane::Common::Impl

namespace Orvane::Common::Extentions {

struct BuilderExtentions {
    template <std::derived_from<Api::IBuilder<>> B>
    using Step = std::function<void(B&)>;

    // Runs `then(builder)` when the condition holds, else `otherwise(builder)` when present;
    // returns the builder. `then` must be present.
    template <std::derived_from<Api::IBuilder<>> B>
    static B& When(B& builder, bool condition, const std::type_identity_t<Step<B>>& then,
                   const std::type_identity_t<Step<B>>& otherwise = {}) {
        if (!then) throw ArgumentNullError("then");
        if (condition) then(builder);
        else if (otherwise) otherwise(builder);
        return builder;
    }
    template <std::derived_from<Api::IBuilder<>> B>
    static B& When(B& builder, const Api::ICondition& condition, const std::type_identity_t<Step<B>>& then,
                   const std::type_identity_t<Step<B>>& otherwise = {}) {
        if (!then) throw ArgumentNullError("then");
        return When(builder, condition.Check(), then, otherwise);
    }
};

}  // namespace Orvane::Common::Extentions
