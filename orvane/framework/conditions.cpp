/*
 * Builds integer comparisons that are evaluated when checked, and runs one of two actions or
 * commands on the outcome.
 */
#include "orvane/framework/conditions.h"

namespace Orvane::Common::Impl {

// Until WithEquality is called, the condition compares 0 with 0 for equality, so it holds.
ConditionBuilder::ConditionBuilder()
    : _equality(std::make_shared<EqualityComparer<int>>()), _condition(std::make_shared<Condition<int>>(_equality)) {}

ConditionBuilder& ConditionBuilder::WithEquality(Api::EqualityOperator type, int value1, int value2) {
    _condition->SetType(type);
    _condition->SetValue1(value1);
    _condition->SetValue2(value2);
    return *this;
}

void ConditionResult::Result(const Api::ICondition& condition, const std::function<void()>& isTrue,
                             const std::function<void()>& isFalse) const {
    // Both actions are tested before Check, so an absent one fails before the condition is
    // evaluated or anything runs.
    if (!isTrue) throw ArgumentNullError("isTrue");
    if (!isFalse) throw ArgumentNullError("isFalse");
    if (condition.Check()) isTrue();
    else isFalse();
}

void ConditionResult::Result(const Api::ICondition& condition, Api::ICommand& isTrue, Api::ICommand& isFalse) const {
    (condition.Check() ? isTrue : isFalse).Execute();
}

}  // namespace Orvane::Common::Impl
