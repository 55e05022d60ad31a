// The names of types and enumerators, for logs, tables and templates.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Kelvo::Engine {

namespace Detail {

// The last template argument in the compiler's description of a function, without its namespaces.
constexpr std::string_view LastArgumentName(std::string_view function) {
  function.remove_suffix(1);
  function.remove_prefix(function.rfind(" = ") + 3);
  const auto qualifier = function.substr(0, function.find('<')).rfind("::");
  return qualifier == function.npos ? function : function.substr(qualifier + 2);
}

template <auto Value>
constexpr std::string_view EnumeratorName() {
  // A value without a name is described as a cast.
  const std::string_view name = LastArgumentName(__PRETTY_FUNCTION__);
  return name.find(')') == name.npos ? name : std::string_view();
}

constexpr int EnumeratorLimit = 100;

template <class E, int... Values>
constexpr std::array<std::string_view, EnumeratorLimit> ListEnumerators(std::integer_sequence<int, Values...>) {
  return {EnumeratorName<static_cast<E>(Values)>()...};
}

template <class E>
constexpr auto EnumeratorNames = ListEnumerators<E>(std::make_integer_sequence<int, EnumeratorLimit>());

}  // namespace Detail

// "PlayerModel" for `Kelvo::Lumora::Player::PlayerModel`. `T` may be merely declared.
template <class T>
constexpr std::string_view TypeName() {
  return Detail::LastArgumentName(__PRETTY_FUNCTION__);
}

// The same for a type known only at run time, as in `TypeName(typeid(*task))`.
std::string TypeName(const std::type_info& type);

// The name of a value from 0 to 99 of an `enum class`; the number itself where it has none.
template <class E>
std::string EnumName(E value) {
  const auto number = static_cast<long long>(value);
  const bool named = number >= 0 && number < Detail::EnumeratorLimit && !Detail::EnumeratorNames<E>[number].empty();
  return named ? std::string(Detail::EnumeratorNames<E>[number]) : std::to_string(number);
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  for (int number = 0; number < Detail::EnumeratorLimit && !name.empty(); ++number) {
    if (Detail::EnumeratorNames<E>[number] == name) return static_cast<E>(number);
  }
  return std::nullopt;
}

}  // namespace Kelvo::Engine
